// SPDX-License-Identifier: MIT
#pragma once

#include <QRegularExpression>
#include <QString>

namespace galop::test {

// How many times `pattern` matches in `text`: with a multiline pattern
// anchored at ^, the number of lines a program wrote that match it.
inline int CountMatches(const QString& text, const QRegularExpression& pattern) {
  int n = 0;
  for (auto it = pattern.globalMatch(text); it.hasNext(); it.next()) ++n;
  return n;
}

}  // namespace galop::test
