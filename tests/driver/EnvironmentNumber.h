// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace galop {

// The whole number, not below zero, in the environment variable `name`;
// `fallback` when it is unset or holds something else.
inline int EnvironmentNumber(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok && value >= 0 ? value : fallback;
}

}  // namespace galop
