/*
 * A dialog showing one rich-text page, from a URL or given HTML, in a browser above a Close
 * button.
 */
#include "InfoWindow.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace galop {

InfoWindow::InfoWindow(const QString& title, const QSize& size, QWidget* parent)
    : QDialog(parent), browser_(new QTextBrowser(this)) {
  setWindowTitle(title);
  resize(size);
  // Links open outside instead of replacing the page.
  browser_->setOpenExternalLinks(true);
  browser_->setAccessibleName(title);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_);
  layout->addWidget(buttons);
}

void InfoWindow::SetSource(const QUrl& page) {
  browser_->setSource(page);
}

void InfoWindow::SetHtml(const QString& html) {
  browser_->setHtml(html);
}

void InfoWindow::Present() {
  show();
  raise();
  activateWindow();
  // Focus goes to the text so keys scroll it at once.
  browser_->setFocus();
}

}  // namespace galop
