// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QUrl>

class QTableWidget;
class QTextBrowser;

namespace galop {

// A window of text for reading: How to play, the keyboard shortcuts, About.
// The text is a QTextBrowser's, so a screen reader reads it and links open
// in the desktop's browser. Its size and place are kept under `name`; a
// right click brings the game's menu, not the text's.
class InfoWindow : public QDialog {
  Q_OBJECT

 public:
  InfoWindow(const QString& name, const QSize& size, QWidget* parent = nullptr);

  void SetTitle(const QString& title);

  void SetSource(const QUrl& page);
  void SetHtml(const QString& html);
  QTextBrowser* Browser() const { return browser_; }
  // A table instead of the text, for what is a table (the shortcuts): a
  // screen reader then reads it row by row, each cell under its heading.
  void SetTable(const QStringList& headings, const QList<QStringList>& rows);
  QTableWidget* Table() const { return table_; }

  // Shows the window, or brings it forward when it is up already.
  void Present();

 private:
  QTextBrowser* browser_;
  QTableWidget* table_ = nullptr;
};

}  // namespace galop
