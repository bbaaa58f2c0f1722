// SPDX-License-Identifier: MIT
#include "HistoryNoticeBox.h"

#include "HistoryNoticeWords.h"

namespace galop {

QMessageBox* ShowHistoryNotice(const HistoryNotice& notice) {
  auto* box =
      new QMessageBox(QMessageBox::Warning, QStringLiteral("GALOP"), HistoryNoticeText(notice));
  // A message box is modal by default, which would hold the quit button.
  box->setWindowModality(Qt::NonModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
  return box;
}

}  // namespace galop
