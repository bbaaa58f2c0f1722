#include "HistoryStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <bit>
#include <map>

#include "HistoryStats.h"
#include "LogCategories.h"
#include "Slots.h"

namespace galop {

namespace {

// SQLite's own result codes for a file that is not, or no longer, a database.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

// Long enough for another running game to finish writing its race.
constexpr int kBusyTimeoutMs = 10000;

bool IsDamaged(const QSqlError& error) {
  const int code = error.nativeErrorCode().toInt();
  return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

template <std::size_t N>
QString JoinNumbers(const std::array<int, N>& values) {
  QStringList parts;
  for (int v : values) parts << QString::number(v);
  return parts.join(u',');
}

template <std::size_t N>
std::array<int, N> SplitNumbers(const QString& text) {
  std::array<int, N> values{};
  const QStringList parts = text.split(u',');
  for (std::size_t i = 0; i < N && i < static_cast<std::size_t>(parts.size()); ++i)
    values[i] = parts[static_cast<qsizetype>(i)].toInt();
  return values;
}

// Each step takes the schema from one version to the next; step i leaves
// version i + 1. A later version adds its step here and never edits an old one.
const char* const kVersion1[] = {
    "CREATE TABLE races ("
    " id INTEGER PRIMARY KEY,"
    " played_at INTEGER NOT NULL,"
    " game_id TEXT NOT NULL,"
    " race_number INTEGER NOT NULL,"
    " seed INTEGER NOT NULL,"
    " ratings TEXT NOT NULL,"
    " odds TEXT NOT NULL,"
    " places TEXT NOT NULL,"
    " payout INTEGER NOT NULL,"
    " credit_before INTEGER NOT NULL,"
    " credit_after INTEGER NOT NULL)",
    "CREATE INDEX races_by_game ON races(game_id)",
    "CREATE TABLE stakes ("
    " race_id INTEGER NOT NULL REFERENCES races(id) ON DELETE CASCADE,"
    " bet_slot INTEGER NOT NULL,"
    " stake INTEGER NOT NULL,"
    " true_odds_ready INTEGER NOT NULL,"
    " hit_rate REAL,"
    " return_per_10 REAL,"
    " paid INTEGER NOT NULL,"
    " PRIMARY KEY (race_id, bet_slot))",
    nullptr};
// Each stake keeps its bet's stored odds beside it, so the figures are summed
// by the database without reading every race's card. The odds slot of a win
// bet is its bet slot; a pair's is one less.
const char* const kVersion2[] = {
    "ALTER TABLE stakes ADD COLUMN odds INTEGER NOT NULL DEFAULT 0",
    "UPDATE stakes SET odds = (SELECT json_extract('[' || races.odds || ']',"
    " '$[' || (CASE WHEN stakes.bet_slot < 7 THEN stakes.bet_slot ELSE stakes.bet_slot - 1 END)"
    " || ']') FROM races WHERE races.id = stakes.race_id)",
    nullptr};
// Each race keeps the running figures of its game and of every game up to
// it, and the stakes' totals by kind of bet and printed odds are kept as they
// are written, so the statistics read a few rows whatever the history's
// length. An older history gets them worked out from its races in the order
// they were kept.
const char* const kVersion3[] = {
    "ALTER TABLE races ADD COLUMN game_n INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN game_best INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN game_run INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN game_longest INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN game_luck_stakes INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN game_expected REAL NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN game_luck_paid INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN game_variance REAL NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN all_n INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN all_best INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN all_longest INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN all_luck_stakes INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN all_expected REAL NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN all_luck_paid INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN all_variance REAL NOT NULL DEFAULT 0",
    // Runs of paying races within each game: in a run, a race's number among
    // its game's races and among its game's paying races rise together.
    "UPDATE races SET game_n = t.game_n, game_best = t.game_best, game_run = t.run,"
    " game_longest = t.game_longest, game_luck_stakes = t.game_luck_stakes,"
    " game_expected = t.game_expected, game_luck_paid = t.game_luck_paid,"
    " game_variance = t.game_variance, all_n = t.all_n, all_best = t.all_best,"
    " all_longest = t.all_longest, all_luck_stakes = t.all_luck_stakes,"
    " all_expected = t.all_expected, all_luck_paid = t.all_luck_paid,"
    " all_variance = t.all_variance"
    " FROM (SELECT id, game_n, all_n, run,"
    "  MAX(top) OVER g AS game_best, MAX(top) OVER a AS all_best,"
    "  MAX(run) OVER g AS game_longest, MAX(run) OVER a AS all_longest,"
    "  SUM(n) OVER g AS game_luck_stakes, SUM(mean) OVER g AS game_expected,"
    "  SUM(p) OVER g AS game_luck_paid, SUM(variance) OVER g AS game_variance,"
    "  SUM(n) OVER a AS all_luck_stakes, SUM(mean) OVER a AS all_expected,"
    "  SUM(p) OVER a AS all_luck_paid, SUM(variance) OVER a AS all_variance"
    "  FROM (SELECT *, CASE WHEN paying THEN ROW_NUMBER() OVER"
    "   (PARTITION BY game_id, paying, island ORDER BY id) ELSE 0 END AS run"
    "   FROM (SELECT r.id, r.game_id, r.payout > 0 AS paying,"
    "    MAX(r.credit_before, r.credit_after) AS top,"
    "    COALESCE(l.n, 0) AS n, COALESCE(l.mean, 0.0) AS mean, COALESCE(l.p, 0) AS p,"
    "    COALESCE(l.variance, 0.0) AS variance,"
    "    ROW_NUMBER() OVER (PARTITION BY r.game_id ORDER BY r.id) AS game_n,"
    "    ROW_NUMBER() OVER (ORDER BY r.id) AS all_n,"
    "    ROW_NUMBER() OVER (PARTITION BY r.game_id ORDER BY r.id) -"
    "    ROW_NUMBER() OVER (PARTITION BY r.game_id, r.payout > 0 ORDER BY r.id) AS island"
    "    FROM races r LEFT JOIN"
    "    (SELECT race_id, SUM(kind_n) AS n, SUM(kind_mean) AS mean, SUM(kind_paid) AS p,"
    "     SUM(MAX(0.0, kind_square - kind_mean * kind_mean)) AS variance"
    "     FROM (SELECT race_id, COUNT(*) AS kind_n,"
    "      SUM(stake * return_per_10 / 10.0) AS kind_mean, SUM(paid) AS kind_paid,"
    "      SUM(stake * odds * stake * odds * hit_rate) AS kind_square"
    "      FROM stakes WHERE true_odds_ready GROUP BY race_id, bet_slot < 7)"
    "     GROUP BY race_id) l ON l.race_id = r.id))"
    "  WINDOW g AS (PARTITION BY game_id ORDER BY id), a AS (ORDER BY id)) AS t"
    " WHERE races.id = t.id",
    "CREATE INDEX races_by_game_n ON races(game_id, game_n)",
    "CREATE INDEX races_by_n ON races(all_n)",
    // A win label shows one more than the bet pays.
    "CREATE TABLE bet_totals ("
    " win INTEGER NOT NULL,"
    " printed_odds INTEGER NOT NULL,"
    " stakes INTEGER NOT NULL,"
    " hits INTEGER NOT NULL,"
    " staked INTEGER NOT NULL,"
    " paid INTEGER NOT NULL,"
    " PRIMARY KEY (win, printed_odds))",
    "CREATE TABLE game_bet_totals ("
    " game_id TEXT NOT NULL,"
    " win INTEGER NOT NULL,"
    " printed_odds INTEGER NOT NULL,"
    " stakes INTEGER NOT NULL,"
    " hits INTEGER NOT NULL,"
    " staked INTEGER NOT NULL,"
    " paid INTEGER NOT NULL,"
    " PRIMARY KEY (game_id, win, printed_odds))",
    "INSERT INTO bet_totals SELECT bet_slot < 7, odds + (bet_slot < 7), COUNT(*), SUM(paid > 0),"
    " SUM(stake), SUM(paid) FROM stakes GROUP BY 1, 2",
    "INSERT INTO game_bet_totals SELECT r.game_id, s.bet_slot < 7, s.odds + (s.bet_slot < 7),"
    " COUNT(*), SUM(s.paid > 0), SUM(s.stake), SUM(s.paid)"
    " FROM stakes s JOIN races r ON r.id = s.race_id GROUP BY 1, 2, 3",
    nullptr};
const char* const* const kMigrations[] = {kVersion1, kVersion2, kVersion3};
static_assert(std::size(kMigrations) == HistoryStore::kSchemaVersion);

QString NewConnectionName() {
  static std::atomic<int> next{0};
  return QStringLiteral("galop-history-%1").arg(next++);
}

}  // namespace

HistoryStore::HistoryStore(const QString& path, Notifier notify)
    : path_(path), connection_(NewConnectionName()), notify_(std::move(notify)) {
  Opened opened = Open();
  if (opened == Opened::Unreadable) {
    Close();
    const QString aside = MoveAside();
    if (QFileInfo::exists(path_)) {
      Disable({HistoryNotice::Kind::Unreadable, path_},
              QStringLiteral("The race history %1 could not be read and could not be moved "
                             "aside; this game keeps no history. Free the file and start again.")
                  .arg(path_));
      return;
    }
    SayOnce({HistoryNotice::Kind::StartedAfresh, aside},
            QStringLiteral("The race history could not be read. It was kept as %1 and a new "
                           "history has started.")
                .arg(aside));
    opened = Open();
  }
  if (opened == Opened::Newer) {
    Close();
    Disable({HistoryNotice::Kind::Newer, path_},
            QStringLiteral("The race history %1 was written by a newer GALOP; it is left as it "
                           "is and this game keeps no history. Run the newer GALOP to use it.")
                .arg(path_));
    return;
  }
  if (opened != Opened::Ok) {
    Close();
    Disable({HistoryNotice::Kind::Unwritable, QFileInfo(path_).absolutePath()},
            QStringLiteral("The race history cannot be kept in %1; the game plays on without "
                           "one. Make the folder writable to keep your races.")
                .arg(QFileInfo(path_).absolutePath()));
    return;
  }
  enabled_ = true;
}

HistoryStore::~HistoryStore() {
  Close();
}

QString HistoryStore::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/history.sqlite");
}

HistoryStore::Opened HistoryStore::Open() {
  const QFileInfo file(path_);
  if (!QDir().mkpath(file.absolutePath())) return Opened::Unwritable;
  if (file.exists() && !file.isReadable()) return Opened::Unreadable;

  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  if (!db.isValid()) {
    qCWarning(lcHistory) << "The SQLite driver of Qt SQL is missing (install libqt6sql6-sqlite).";
    return Opened::Unwritable;
  }
  db.setDatabaseName(path_);
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
  if (!db.open()) return file.exists() ? Opened::Unreadable : Opened::Unwritable;

  QSqlQuery q(db);
  // The write-ahead log lets two running games read and write side by side,
  // and a killed program leaves every committed race in place.
  if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next())
    return IsDamaged(q.lastError()) ? Opened::Unreadable : Opened::Unwritable;
  if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
    return IsDamaged(q.lastError()) ? Opened::Unreadable : Opened::Unwritable;
  if (q.value(0).toString() != QStringLiteral("ok")) return Opened::Unreadable;
  q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
  q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
  return Migrate();
}

HistoryStore::Opened HistoryStore::Migrate() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery q(db);
  auto fail = [&] {
    q.exec(QStringLiteral("ROLLBACK"));
    return Opened::Unwritable;
  };
  if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return Opened::Unwritable;
  if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) return fail();
  const int version = q.value(0).toInt();
  if (version > kSchemaVersion) {
    q.exec(QStringLiteral("ROLLBACK"));
    return Opened::Newer;
  }
  for (int v = version; v < kSchemaVersion; ++v) {
    for (const char* const* step = kMigrations[v]; *step; ++step) {
      if (!q.exec(QString::fromUtf8(*step))) {
        qCWarning(lcHistory).noquote()
            << "The race history could not be upgraded:" << q.lastError().text();
        return fail();
      }
    }
  }
  // PRAGMA takes no bound values; the version is our own constant.
  if (version != kSchemaVersion &&
      !q.exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion)))
    return fail();
  return q.exec(QStringLiteral("COMMIT")) ? Opened::Ok : fail();
}

void HistoryStore::Close() {
  if (!QSqlDatabase::contains(connection_)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
}

QString HistoryStore::MoveAside() {
  const QString suffix = QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
  // The log files belong to the database; they go with it.
  for (const QString& tail : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    if (QFileInfo::exists(path_ + tail)) QFile::rename(path_ + tail, path_ + suffix + tail);
  }
  return path_ + suffix;
}

void HistoryStore::Disable(const HistoryNotice& notice, const QString& message) {
  enabled_ = false;
  SayOnce(notice, message);
}

void HistoryStore::SayOnce(const HistoryNotice& notice, const QString& message) {
  qCWarning(lcHistory).noquote() << message;
  if (notify_) notify_(notice);
}

bool HistoryStore::Record(RaceRecord& race) {
  if (!enabled_) return false;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery q(db);
  auto fail = [&](const QSqlError& error) {
    q.exec(QStringLiteral("ROLLBACK"));
    if (!writeFailureSaid_) {
      writeFailureSaid_ = true;
      SayOnce({HistoryNotice::Kind::RaceNotKept, path_},
              QStringLiteral("A race could not be added to the history (%1); the game plays on. "
                             "Check the free space and permissions of %2.")
                  .arg(error.text(), path_));
    }
    return false;
  };
  // IMMEDIATE takes the write lock at once, so a second game waits its turn
  // here under the busy timeout instead of failing half way. The running
  // figures before this race are read under the same lock, so two games
  // writing at once each add to the other's last race.
  if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return fail(q.lastError());
  const std::optional<RunningTotals> gameBefore = ReadTotals(&race.gameId);
  const std::optional<RunningTotals> allBefore = ReadTotals(nullptr);
  if (!gameBefore || !allBefore)
    return fail(QSqlError(QStringLiteral("the figures of the races before could not be read")));
  const RaceLuck luck = LuckOf(race);
  const int run = race.payout > 0 ? gameBefore->payoutRun + 1 : 0;
  const RunningTotals game = gameBefore->With(race, luck, run);
  const RunningTotals all = allBefore->With(race, luck, run);

  q.prepare(QStringLiteral(
      "INSERT INTO races (played_at, game_id, race_number, seed, ratings, odds, places, payout,"
      " credit_before, credit_after, game_n, game_best, game_run, game_longest, game_luck_stakes,"
      " game_expected, game_luck_paid, game_variance, all_n, all_best, all_longest,"
      " all_luck_stakes, all_expected, all_luck_paid, all_variance)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  q.addBindValue(QVariant::fromValue<qint64>(race.playedAtMs));
  q.addBindValue(QString::fromStdString(race.gameId));
  q.addBindValue(race.raceNumber);
  q.addBindValue(QVariant::fromValue<qint64>(std::bit_cast<qint64>(race.seed)));
  q.addBindValue(JoinNumbers(race.ratings));
  q.addBindValue(JoinNumbers(race.odds));
  q.addBindValue(JoinNumbers(race.places));
  q.addBindValue(QVariant::fromValue<qint64>(race.payout));
  q.addBindValue(QVariant::fromValue<qint64>(race.creditBefore));
  q.addBindValue(QVariant::fromValue<qint64>(race.creditAfter));
  for (const RunningTotals* t : {&game, &all}) {
    q.addBindValue(t->races);
    q.addBindValue(QVariant::fromValue<qint64>(t->bestCredit));
    if (t == &game) q.addBindValue(t->payoutRun);
    q.addBindValue(t->longestPayoutRun);
    q.addBindValue(t->luckStakes);
    q.addBindValue(t->expected);
    q.addBindValue(QVariant::fromValue<qint64>(t->luckPaid));
    q.addBindValue(t->variance);
  }
  if (!q.exec()) return fail(q.lastError());
  const qint64 id = q.lastInsertId().toLongLong();

  q.prepare(QStringLiteral(
      "INSERT INTO stakes (race_id, bet_slot, stake, true_odds_ready, hit_rate, return_per_10,"
      " paid, odds) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
  for (const StakeRecord& s : race.stakes) {
    q.addBindValue(QVariant::fromValue<qint64>(id));
    q.addBindValue(s.betSlot);
    q.addBindValue(s.stake);
    q.addBindValue(s.trueOddsReady ? 1 : 0);
    q.addBindValue(s.trueOddsReady ? QVariant(s.hitRate) : QVariant());
    q.addBindValue(s.trueOddsReady ? QVariant(s.returnPer10) : QVariant());
    q.addBindValue(QVariant::fromValue<qint64>(s.paid));
    const int oddsSlot = OddsSlotOfBetSlot(s.betSlot);
    q.addBindValue(oddsSlot < 0 ? 0 : race.odds[static_cast<std::size_t>(oddsSlot)]);
    if (!q.exec()) return fail(q.lastError());
  }

  // The stakes' totals by kind of bet and printed odds, of every game and
  // of this one. A win label shows one more than the bet pays.
  QSqlQuery allBets(db);
  allBets.prepare(QStringLiteral(
      "INSERT INTO bet_totals VALUES (?, ?, 1, ?, ?, ?) ON CONFLICT (win, printed_odds) DO UPDATE"
      " SET stakes = stakes + 1, hits = hits + excluded.hits,"
      " staked = staked + excluded.staked, paid = paid + excluded.paid"));
  QSqlQuery gameBets(db);
  gameBets.prepare(
      QStringLiteral("INSERT INTO game_bet_totals VALUES (?, ?, ?, 1, ?, ?, ?)"
                     " ON CONFLICT (game_id, win, printed_odds) DO UPDATE"
                     " SET stakes = stakes + 1, hits = hits + excluded.hits,"
                     " staked = staked + excluded.staked, paid = paid + excluded.paid"));
  for (const StakeRecord& s : race.stakes) {
    const bool win = s.betSlot < kHorses;
    const int printed = PrintedOdds(race, s.betSlot);
    gameBets.addBindValue(QString::fromStdString(race.gameId));
    for (QSqlQuery* bets : {&allBets, &gameBets}) {
      bets->addBindValue(win ? 1 : 0);
      bets->addBindValue(printed);
      bets->addBindValue(s.paid > 0 ? 1 : 0);
      bets->addBindValue(s.stake);
      bets->addBindValue(QVariant::fromValue<qint64>(s.paid));
      if (!bets->exec()) return fail(bets->lastError());
    }
  }
  if (!q.exec(QStringLiteral("COMMIT"))) return fail(q.lastError());
  race.id = id;
  return true;
}

std::vector<RaceRecord> HistoryStore::LoadAll() const {
  return Load(QStringLiteral("ORDER BY id"), {});
}

std::vector<RaceRecord> HistoryStore::LoadPage(std::int64_t beforeId, int count) const {
  return Load(QStringLiteral("WHERE id < ? ORDER BY id DESC LIMIT ?"),
              {QVariant::fromValue<qint64>(beforeId), count});
}

std::optional<RaceRecord> HistoryStore::LoadRace(std::int64_t id) const {
  auto races = Load(QStringLiteral("WHERE id = ?"), {QVariant::fromValue<qint64>(id)});
  if (races.empty()) return std::nullopt;
  return std::move(races.front());
}

RunningTotals HistoryStore::Totals() const {
  return ReadTotals(nullptr).value_or(RunningTotals{});
}

RunningTotals HistoryStore::Totals(const std::string& gameId) const {
  return ReadTotals(&gameId).value_or(RunningTotals{});
}

std::optional<RunningTotals> HistoryStore::ReadTotals(const std::string* gameId) const {
  if (!enabled_) return RunningTotals{};
  QSqlQuery q(Database());
  q.setForwardOnly(true);
  if (gameId) {
    q.prepare(QStringLiteral(
        "SELECT game_n, game_best, game_run, game_longest, game_luck_stakes, game_expected,"
        " game_luck_paid, game_variance FROM races WHERE game_id = ?"
        " ORDER BY game_n DESC LIMIT 1"));
    q.addBindValue(QString::fromStdString(*gameId));
  } else {
    q.prepare(QStringLiteral(
        "SELECT all_n, all_best, 0, all_longest, all_luck_stakes, all_expected, all_luck_paid,"
        " all_variance FROM races ORDER BY all_n DESC LIMIT 1"));
  }
  if (!q.exec()) {
    qCWarning(lcHistory).noquote() << "The race history could not be read:" << q.lastError().text();
    return std::nullopt;
  }
  RunningTotals t;
  if (!q.next()) return t;
  t.races = q.value(0).toInt();
  t.bestCredit = q.value(1).toLongLong();
  t.payoutRun = q.value(2).toInt();
  t.longestPayoutRun = q.value(3).toInt();
  t.luckStakes = q.value(4).toInt();
  t.expected = q.value(5).toDouble();
  t.luckPaid = q.value(6).toLongLong();
  t.variance = q.value(7).toDouble();
  return t;
}

QSqlDatabase HistoryStore::Database() const {
  return QSqlDatabase::database(connection_, false);
}

std::vector<RaceRecord> HistoryStore::Load(const QString& selection,
                                           const QVariantList& values) const {
  std::vector<RaceRecord> races;
  if (!enabled_) return races;
  QSqlDatabase db = Database();
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // One snapshot for both tables, so a race another game adds meanwhile
  // arrives whole or not at all.
  q.exec(QStringLiteral("BEGIN"));
  q.prepare(QStringLiteral(
                "SELECT id, played_at, game_id, race_number, seed, ratings, odds, places, payout,"
                " credit_before, credit_after FROM races ") +
            selection);
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) {
    qCWarning(lcHistory).noquote() << "The race history could not be read:" << q.lastError().text();
    q.exec(QStringLiteral("ROLLBACK"));
    return races;
  }
  std::map<qint64, std::size_t> at;
  while (q.next()) {
    RaceRecord r;
    r.id = q.value(0).toLongLong();
    r.playedAtMs = q.value(1).toLongLong();
    r.gameId = q.value(2).toString().toStdString();
    r.raceNumber = q.value(3).toInt();
    r.seed = std::bit_cast<std::uint64_t>(q.value(4).toLongLong());
    r.ratings = SplitNumbers<kHorses>(q.value(5).toString());
    r.odds = SplitNumbers<kOddsSlots - 1>(q.value(6).toString());
    r.places = SplitNumbers<kHorses>(q.value(7).toString());
    r.payout = q.value(8).toLongLong();
    r.creditBefore = q.value(9).toLongLong();
    r.creditAfter = q.value(10).toLongLong();
    at[r.id] = races.size();
    races.push_back(std::move(r));
  }
  q.finish();
  if (!races.empty()) {
    const auto [low, high] = std::minmax_element(
        races.begin(), races.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    QSqlQuery s(db);
    s.setForwardOnly(true);
    s.prepare(QStringLiteral(
        "SELECT race_id, bet_slot, stake, true_odds_ready, hit_rate, return_per_10, paid"
        " FROM stakes WHERE race_id BETWEEN ? AND ? ORDER BY race_id, bet_slot"));
    s.addBindValue(QVariant::fromValue<qint64>(low->id));
    s.addBindValue(QVariant::fromValue<qint64>(high->id));
    s.exec();
    while (s.next()) {
      const auto race = at.find(s.value(0).toLongLong());
      if (race == at.end()) continue;
      StakeRecord st;
      st.betSlot = s.value(1).toInt();
      st.stake = s.value(2).toInt();
      st.trueOddsReady = s.value(3).toInt() != 0;
      st.hitRate = s.value(4).toDouble();
      st.returnPer10 = s.value(5).toDouble();
      st.paid = s.value(6).toLongLong();
      races[race->second].stakes.push_back(st);
    }
  }
  q.exec(QStringLiteral("COMMIT"));
  return races;
}

bool HistoryStore::Clear() {
  if (!enabled_) return false;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
  if (!q.exec(QStringLiteral("DELETE FROM stakes")) ||
      !q.exec(QStringLiteral("DELETE FROM races")) ||
      !q.exec(QStringLiteral("DELETE FROM bet_totals")) ||
      !q.exec(QStringLiteral("DELETE FROM game_bet_totals"))) {
    q.exec(QStringLiteral("ROLLBACK"));
    return false;
  }
  return q.exec(QStringLiteral("COMMIT"));
}

}  // namespace galop
