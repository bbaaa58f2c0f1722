// SPDX-License-Identifier: MIT
#include "InfoWindow.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "SecondaryWindow.h"

namespace galop {

InfoWindow::InfoWindow(const QString& name, const QSize& size, QWidget* parent)
    : QDialog(parent), browser_(new QTextBrowser(this)) {
  resize(size);
  browser_->setOpenExternalLinks(true);
  browser_->setContextMenuPolicy(Qt::NoContextMenu);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_);
  layout->addWidget(buttons);
  new SecondaryWindow(*this, name, true);
}

void InfoWindow::SetTitle(const QString& title) {
  setWindowTitle(title);
  browser_->setAccessibleName(title);
}

void InfoWindow::SetSource(const QUrl& page) {
  browser_->setSource(page);
}

void InfoWindow::SetHtml(const QString& html) {
  browser_->setHtml(html);
}

void InfoWindow::SetTable(const QStringList& headings, const QList<QStringList>& rows) {
  if (table_ == nullptr) {
    table_ = new QTableWidget(this);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(true);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setContextMenuPolicy(Qt::NoContextMenu);
    delete layout()->replaceWidget(browser_, table_);  // the browser's item, now ours
    browser_->hide();
  }
  table_->setAccessibleName(windowTitle());
  table_->clear();
  table_->setColumnCount(static_cast<int>(headings.size()));
  table_->setHorizontalHeaderLabels(headings);
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < table_->rowCount(); ++r)
    for (int c = 0; c < table_->columnCount(); ++c)
      table_->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
  table_->resizeColumnsToContents();
  table_->resizeRowsToContents();
}

void InfoWindow::Present() {
  show();
  raise();
  activateWindow();
  if (table_ != nullptr)
    table_->setFocus();
  else
    browser_->setFocus();
}

}  // namespace galop
