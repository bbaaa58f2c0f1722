#include "InfoWindow.h"

#include <QDialogButtonBox>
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

void InfoWindow::Present() {
  show();
  raise();
  activateWindow();
  browser_->setFocus();
}

}  // namespace galop
