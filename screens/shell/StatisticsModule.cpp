#include "StatisticsModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

#include "LogCategories.h"
#include "StatisticsWindow.h"

namespace galop {

namespace {

using NewWindow = QWidget* (*)(HistoryStore*);

const QString kModule = QStringLiteral("galop-statistics");

// The entry point of the first module found, or null.
NewWindow LoadEntry() {
  QStringList tried;
  const QDir program(QCoreApplication::applicationDirPath());
  for (const QString& folder :
       {program.path(), program.filePath(QStringLiteral(GALOP_MODULE_DIR))}) {
    QLibrary module(QDir(folder).filePath(kModule));
    // Everything bound at once: a symbol the module misses is a failed load
    // here, not a crash at its first use.
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!module.load()) {
      tried << module.errorString();
      continue;
    }
    if (auto entry = reinterpret_cast<NewWindow>(module.resolve("galop_new_statistics_window")))
      return entry;
    tried << module.errorString();
    module.unload();
  }
  qCWarning(lcApp).noquote() << "The statistics cannot be shown:"
                             << tried.join(QStringLiteral("; "));
  return nullptr;
}

StatisticsWindowMaker& LinkedMaker() {
  static StatisticsWindowMaker maker = nullptr;
  return maker;
}

}  // namespace

void UseLinkedStatisticsWindow(StatisticsWindowMaker maker) {
  LinkedMaker() = maker;
}

std::unique_ptr<StatisticsWindow> NewStatisticsWindow(HistoryStore& store) {
  if (LinkedMaker() != nullptr) return std::unique_ptr<StatisticsWindow>(LinkedMaker()(store));
  // Loaded once and kept for the rest of the run: its windows' code lives there.
  static const NewWindow entry = LoadEntry();
  if (entry == nullptr) return nullptr;
  return std::unique_ptr<StatisticsWindow>(static_cast<StatisticsWindow*>(entry(&store)));
}

}  // namespace galop
