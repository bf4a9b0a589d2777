/*
 * Exercises the preference store from two sides: through its own calls, and through plain SQLite
 * connections and the files on disk. A value that is set can be read from the same Prefs at once
 * and goes to the file with commit, flush or the destructor. A commit may return before its batch
 * is in the file, so tests that look there flush or close the store first, then open a second
 * Prefs on the path or query it with sqlText. Helpers damage, lock or restrict the file, after
 * which tests compare the values, dirtyCount, canSave and the log captured around the failing
 * step.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class PrefsFile : public ::testing::Test {
 protected:
  // Must stay above path, whose initializer reads it: members are initialized in the order they
  // are declared.
  TempDir dir;
  std::string path = dir.path() + "/store.db";
};

// The first store lives in a block of its own, so that it is closed before the second one opens
// the file and the values can come from nowhere else.
TEST_F(PrefsFile, TypedValuesRoundTripAcrossReopen) {
  const std::string big(100000, 'x');
  // The length is given because a string built from the bare literal would end at the NUL and hold
  // just "a".
  const std::string withNul("a\0b", 3);
  {
    Prefs prefs(path);
    prefs.setInt("max", INT_MAX);
    prefs.setInt("min", INT_MIN);
    prefs.setInt("zero", 0);
    prefs.setFloat("tenth", 0.1f);
    prefs.setFloat("negZero", -0.0f);
    prefs.setFloat("tiny", 1e-40f);  // subnormal
    prefs.setFloat("inf", INFINITY);
    prefs.setFloat("nan", NAN);
    prefs.setString("empty", "");
    prefs.setString("text", "Nông trại 🌽 农场");
    prefs.setString("nul", withNul);
    prefs.setString("big", big);
    prefs.commit();
  }
  Prefs prefs(path);
  EXPECT_EQ(prefs.getInt("max"), INT_MAX);
  EXPECT_EQ(prefs.getInt("min"), INT_MIN);
  EXPECT_TRUE(prefs.hasKey("zero"));
  // The default of 5 tells a stored zero from a missing key; with the usual default of 0 both
  // would look alike.
  EXPECT_EQ(prefs.getInt("zero", 5), 0);
  EXPECT_EQ(prefs.getFloat("tenth"), 0.1f);
  // Negative zero compares equal to zero, so the sign bit is looked at instead. The default is
  // positive, so a lost key fails here too.
  EXPECT_TRUE(std::signbit(prefs.getFloat("negZero", 1.f)));
  EXPECT_EQ(prefs.getFloat("tiny"), 1e-40f);
  EXPECT_EQ(prefs.getFloat("inf"), INFINITY);
  // NaN is unequal even to itself, which rules out EXPECT_EQ.
  EXPECT_TRUE(std::isnan(prefs.getFloat("nan")));
  EXPECT_TRUE(prefs.hasKey("empty"));
  EXPECT_EQ(prefs.getString("empty", "fallback"), "");
  EXPECT_EQ(prefs.getString("text"), "Nông trại 🌽 农场");
  EXPECT_EQ(prefs.getString("nul"), withNul);
  EXPECT_EQ(prefs.getString("big"), big);
  // The types survive too, not only the values.
  EXPECT_EQ(prefs.getFloat("max", -1.f), -1.f);
  // Reading a key as another type gives the caller's default, not a converted value: 0.1 read as
  // an int is -1 here, not 0.
  EXPECT_EQ(prefs.getInt("tenth", -1), -1);
  EXPECT_EQ(prefs.getString("max", "none"), "none");
}

// Setting a key with another type replaces the value and its type together. After setFloat on "k"
// the int 3 is gone, and getInt returns its default as it would for a missing key.
TEST(PrefsMemory, AKeyHoldsOneTypedValue) {
  Prefs prefs("");
  EXPECT_EQ(prefs.getInt("missing"), 0);
  EXPECT_EQ(prefs.getFloat("missing"), 0.f);
  EXPECT_EQ(prefs.getString("missing"), "");
  EXPECT_FALSE(prefs.hasKey("missing"));

  prefs.setInt("k", 3);
  EXPECT_EQ(prefs.getInt("k"), 3);
  EXPECT_EQ(prefs.getFloat("k", 9.f), 9.f);
  EXPECT_EQ(prefs.getString("k", "s"), "s");
  prefs.setFloat("k", 2.5f);
  EXPECT_EQ(prefs.getInt("k", -1), -1);
  EXPECT_EQ(prefs.getFloat("k"), 2.5f);
  prefs.setString("k", "v");
  EXPECT_EQ(prefs.getFloat("k", 9.f), 9.f);
  EXPECT_EQ(prefs.getString("k"), "v");
}

// The count is of changed keys, not of calls: "a" set twice and "b" once make 2. A set that leaves
// both type and value as they were adds nothing, nor does deleting a key the store lacks.
TEST(PrefsMemory, DirtyCountFollowsChangesAndCommitClearsIt) {
  Prefs prefs("");
  prefs.setInt("a", 1);
  prefs.setInt("a", 2);
  prefs.setString("b", "x");
  EXPECT_EQ(prefs.dirtyCount(), 2u);
  prefs.commit();
  EXPECT_EQ(prefs.dirtyCount(), 0u);
  EXPECT_EQ(prefs.getInt("a"), 2);  // in memory the values stay
  prefs.setInt("a", 2);
  prefs.setString("b", "x");
  EXPECT_EQ(prefs.dirtyCount(), 0u);  // same values: nothing to write
  prefs.setFloat("a", 2.f);
  EXPECT_EQ(prefs.dirtyCount(), 1u);  // same number, other type
  prefs.deleteKey("nothing");
  EXPECT_EQ(prefs.dirtyCount(), 1u);
  // "a" already counts from the setFloat above, so emptying the store adds "b" alone and the count
  // goes from 1 to 2.
  prefs.deleteAll();
  EXPECT_EQ(prefs.dirtyCount(), 2u);
}

TEST_F(PrefsFile, WritesAreSeenAtOnceButReachTheFileOnlyAtCommit) {
  Prefs writer(path);
  writer.setInt("coins", 10);
  writer.setString("name", "farm");
  EXPECT_EQ(writer.getInt("coins"), 10);
  EXPECT_EQ(writer.getString("name"), "farm");
  {
    // A second store on the same path has its own values in memory, loaded from the file, so it
    // shows what has been written and not what the writer still holds.
    Prefs reader(path);
    EXPECT_FALSE(reader.hasKey("coins"));
    EXPECT_FALSE(reader.hasKey("name"));
  }
  // flush and not commit: the next reader opens at once, and a batch still on its way would be
  // missed.
  writer.flush();
  // Left uncommitted on purpose: the reader below must find the flushed 10, not 11.
  writer.setInt("coins", 11);
  Prefs reader(path);
  EXPECT_EQ(reader.getInt("coins"), 10);
  EXPECT_EQ(reader.getString("name"), "farm");
}

// Each Prefs here is a temporary destroyed at the end of its statement, so the first has written
// its pending key before the second opens the file.
TEST_F(PrefsFile, DestroyingTheStoreCommitsWhatIsPending) {
  { Prefs(path).setInt("late", 7); }
  EXPECT_EQ(Prefs(path).getInt("late"), 7);
}

TEST_F(PrefsFile, DeletesReachTheFile) {
  {
    Prefs prefs(path);
    for (const char* key : {"a", "b", "c"}) prefs.setInt(key, 1);
    prefs.commit();
    prefs.deleteKey("b");
    EXPECT_FALSE(prefs.hasKey("b"));
    prefs.commit();
  }
  {
    Prefs prefs(path);
    EXPECT_TRUE(prefs.hasKey("a"));
    EXPECT_FALSE(prefs.hasKey("b"));
    EXPECT_TRUE(prefs.hasKey("c"));
    prefs.deleteAll();
    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_TRUE(Prefs(path).hasKey("a"));  // not committed yet
    // The batch then carries both the emptying and this key. They must be applied in that order,
    // or "d" would be wiped with the rest.
    prefs.setInt("d", 4);                  // written after the deleteAll of the same frame
    prefs.commit();
  }
  Prefs prefs(path);
  EXPECT_FALSE(prefs.hasKey("a"));
  EXPECT_FALSE(prefs.hasKey("c"));
  EXPECT_EQ(prefs.getInt("d"), 4);
}

TEST_F(PrefsFile, MovedStoreKeepsWorking) {
  Prefs first(path);
  // Still uncommitted when the store is moved, so the pending change has to travel with it and be
  // written by the flush of the second store.
  first.setInt("a", 1);
  Prefs second(std::move(first));
  second.setInt("b", 2);
  second.flush();
  Prefs reopened(path);
  EXPECT_EQ(reopened.getInt("a"), 1);
  EXPECT_EQ(reopened.getInt("b"), 2);
}

// --- damaged stores -------------------------------------------------------------------------

std::string randomBytes(size_t count) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

void writeFile(const std::string& path, const std::string& bytes) {
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the bytes
  // are in the file when the function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A failed ASSERT returns from this function alone, which is why it must return void; the calling
// test goes on.
void runSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

std::vector<std::string> setAsideFiles(const std::string& folder) {
  std::vector<std::string> names;
  // regex_match has to match the whole name, so the trailing .* is what lets the -shm and -wal
  // companions through.
  const std::regex aside(R"(store\.db\.damaged-\d{8}-\d{6}.*)");
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (std::regex_match(name, aside)) names.push_back(name);
  }
  // Directory order is unspecified. Sorted, the database comes first, since its name is a prefix
  // of the others, followed by -shm and then -wal; callers rely on index 0 being the database.
  std::sort(names.begin(), names.end());
  return names;
}

// Opens the damaged store and checks it comes up empty and usable, the old file beside it and
// an error line naming both; returns the set-aside file names.
std::vector<std::string> openDamaged(const TempDir& dir, const std::string& path) {
  log::setEcho(false);
  log::captureBegin();
  std::vector<std::string> aside;
  {
    Prefs prefs(path);
    // Ends the capture right after the constructor, so the text holds what opening the store
    // logged and nothing from later writes.
    std::string logged = log::captureEnd();
    log::setEcho(true);
    EXPECT_FALSE(prefs.hasKey("coins"));
    aside = setAsideFiles(dir.path());
    EXPECT_FALSE(aside.empty());
    // An EXPECT does not stop the function, and front() on an empty vector below would be
    // undefined.
    if (aside.empty()) return aside;
    EXPECT_NE(logged.find("ERROR"), std::string::npos) << logged;
    // The trailing space matters: the set-aside name starts with the same path, so a search for
    // the bare path would be satisfied by "store.db.damaged-..." alone.
    EXPECT_NE(logged.find(path + " "), std::string::npos) << logged;
    EXPECT_NE(logged.find(dir.path() + "/" + aside.front()), std::string::npos) << logged;
    prefs.setInt("fresh", 1);
  }
  // The store above closed with its block and wrote "fresh"; finding it again shows that the
  // replacement is a real file and not a store in memory.
  EXPECT_EQ(Prefs(path).getInt("fresh"), 1);
  return aside;
}

// Three files are expected though the test writes two: a -shm file is set aside as well. The
// garbage and the stale journal must come through byte for byte, as they may be all that is left
// of the player's data.
TEST_F(PrefsFile, RandomBytesAreSetAsideWithTheirWal) {
  const std::string garbage = randomBytes(8192);
  writeFile(path, garbage);
  writeFile(path + "-wal", "stale journal");
  std::vector<std::string> aside = openDamaged(dir, path);
  ASSERT_EQ(aside.size(), 3u);
  EXPECT_EQ(readFile(dir.path() + "/" + aside[0]), garbage);
  EXPECT_EQ(aside[1], aside[0] + "-shm");
  EXPECT_EQ(aside[2], aside[0] + "-wal");
  EXPECT_EQ(readFile(dir.path() + "/" + aside[2]), "stale journal");
}

TEST_F(PrefsFile, DatabasesThatAreNotASoundStoreAreSetAside) {
  const std::pair<const char*, std::function<void(const std::string&)>> makers[] = {
      {"table of another shape", [](const std::string& p) { runSql(p, "CREATE TABLE prefs(name TEXT)"); }},
      {"corrupted pages",
       [](const std::string& p) {
         {
           Prefs prefs(p);
           // 2000 values of 50 characters are 100000 bytes of text, which puts the file well above
           // the 40000 bytes asserted below.
           for (int i = 0; i < 2000; ++i) prefs.setString("coins" + std::to_string(i), std::string(50, 'c'));
         }
         std::string bytes = readFile(p);
         ASSERT_GT(bytes.size(), 40000u);
         // Overwrites bytes 4096 to 34095 with as many new ones, so the file keeps its size and
         // its first 4096 bytes. It still looks like a database at the start, and the damage shows
         // up only further in.
         bytes.replace(4096, 30000, randomBytes(30000));  // keep the header, ruin the pages
         writeFile(p, bytes);
       }},
  };
  for (const auto& [name, make] : makers) {
    SCOPED_TRACE(name);
    TempDir caseDir;
    std::string casePath = caseDir.path() + "/store.db";
    make(casePath);
    std::vector<std::string> aside = openDamaged(caseDir, casePath);
    ASSERT_FALSE(aside.empty());
    for (const std::string& name : aside) {  // one store, with whatever journal it had
      EXPECT_TRUE(name == aside[0] || name == aside[0] + "-shm" || name == aside[0] + "-wal") << name;
    }
  }
}

// Reads the file through a connection of its own, past the store. Columns are joined with | and
// each row ends with a semicolon, so two rows of key and value give "a|1;b|2;". A query that fails
// gives whatever rows came before the error, often none.
std::string sqlText(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return "cannot open";
  sqlite3_exec(
      db, sql.c_str(),
      [](void* text, int columns, char** values, char**) {
        auto& result = *static_cast<std::string*>(text);
        for (int i = 0; i < columns; ++i)
          result += std::string(values[i] ? values[i] : "NULL") + (i + 1 < columns ? "|" : ";");
        // Anything but 0 would make sqlite3_exec stop after this row.
        return 0;
      },
      &out, nullptr);
  sqlite3_close(db);
  return out;
}

TEST_F(PrefsFile, OneUnreadableRowCostsThatRowOnly) {
  // Without NOT NULL on the key, as an older or hand-edited file may be.
  const char* kLooseSchema = "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value);";
  // The sound rows inserted below show the type codes: 1 for an int, 2 for a float, 3 for a
  // string. Each entry here breaks one rule, such as 5000000000, which exceeds INT_MAX
  // (2147483647). SQLite accepts them because the value column has no declared type and a TEXT
  // primary key may be NULL unless told otherwise.
  const std::pair<const char*, const char*> rows[] = {
      {"unknown type", "INSERT INTO prefs VALUES('bad', 9, 1)"},
      {"int holding text", "INSERT INTO prefs VALUES('bad', 1, 'ten')"},
      {"int above 32 bits", "INSERT INTO prefs VALUES('bad', 1, 5000000000)"},
      {"string holding a blob", "INSERT INTO prefs VALUES('bad', 3, x'00ff10')"},
      {"float holding text", "INSERT INTO prefs VALUES('bad', 2, 'half')"},
      {"no type", "INSERT INTO prefs VALUES('bad', NULL, 1)"},
      {"NULL key", "INSERT INTO prefs VALUES(NULL, 1, 1)"},
      {"blob key", "INSERT INTO prefs VALUES(x'6261', 1, 1)"},
  };
  for (const auto& [name, insert] : rows) {
    SCOPED_TRACE(name);
    TempDir caseDir;
    std::string casePath = caseDir.path() + "/store.db";
    runSql(casePath,
           std::string(kLooseSchema) +
               "INSERT INTO prefs VALUES('coins', 1, 10); INSERT INTO prefs VALUES('name', 3, 'farm');" +
               "INSERT INTO prefs VALUES('x', 2, 1.5);" + insert);
    log::setEcho(false);
    log::captureBegin();
    {
      Prefs prefs(casePath);
      EXPECT_EQ(prefs.getInt("coins"), 10);
      EXPECT_EQ(prefs.getString("name"), "farm");
      EXPECT_EQ(prefs.getFloat("x"), 1.5f);
      // The last two rows have no key called "bad", so for them the log line and the row counts
      // below carry the check.
      EXPECT_FALSE(prefs.hasKey("bad"));
      EXPECT_TRUE(prefs.canSave());
      prefs.setInt("coins", 11);
    }
    std::string logged = log::captureEnd();
    log::setEcho(true);
    EXPECT_NE(logged.find("ERROR prefs: skipped unreadable row"), std::string::npos) << logged;
    EXPECT_TRUE(setAsideFiles(caseDir.path()).empty()) << "the store is not set aside";
    EXPECT_EQ(sqlText(casePath, "SELECT count(*) FROM prefs_aside"), "1;")
        << "the row is kept for inspection";
    // "coins", "name" and "x" are left: the bad row was moved to prefs_aside, not copied.
    EXPECT_EQ(sqlText(casePath, "SELECT count(*) FROM prefs"), "3;");
    log::captureBegin();
    EXPECT_EQ(Prefs(casePath).getInt("coins"), 11) << "the rest of the store still saves";
    // Since the row has left the table, a second opening has nothing to skip and must not report
    // it again.
    EXPECT_EQ(log::captureEnd().find("skipped"), std::string::npos) << "the row is met once";
  }
}

TEST_F(PrefsFile, AFolderInTheWayGivesAnInMemoryStore) {
  fs::create_directory(path);
  log::setEcho(false);
  log::captureBegin();
  {
    Prefs prefs(path);
    prefs.setInt("coins", 3);
    EXPECT_EQ(prefs.getInt("coins"), 3);
    prefs.commit();
    // Here a commit clears the count although nothing can be written, unlike the read-only store
    // further down, whose change stays pending for a later attempt.
    EXPECT_EQ(prefs.dirtyCount(), 0u);
  }
  std::string logged = log::captureEnd();
  log::setEcho(true);
  EXPECT_FALSE(Prefs(path).canSave()) << "the player is to be told";
  EXPECT_NE(logged.find("ERROR prefs: cannot open " + path), std::string::npos) << logged;
  EXPECT_TRUE(fs::is_directory(path));
  // A folder is not a damaged store, so it must be left where it is and not renamed.
  EXPECT_TRUE(setAsideFiles(dir.path()).empty());
}

// Permissions bind only a user other than root: as root the check runs in a child process that
// has become the folder's owner, the unprivileged "nobody".
void asFolderOwner(const std::string& folder, const std::function<void()>& check) {
  // An ordinary user is already bound by permissions and owns the folder it made, so the check
  // runs in this process.
  if (geteuid() != 0) return check();
  constexpr uid_t kNobody = 65534;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    ASSERT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: once the user id is no longer root's, the process may not change its
    // group.
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    check();
    // Failures recorded in the child never reach the parent's test, so the exit status carries
    // them: 1 for a failed check, 3 above when the identity could not be changed. _exit also keeps
    // the child from running the parent's exit handlers and the rest of the tests.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the check as the folder's owner failed";
}

// The store is filled and closed before the owner and the permissions change, so the rows are in
// the file by then.
TEST_F(PrefsFile, AReadOnlyStoreIsReadAndSavesWhenTheDiskAllowsIt) {
  {
    Prefs prefs(path);
    prefs.setInt("coins", 10);
    prefs.setString("name", "farm");
  }
  asFolderOwner(dir.path(), [&] {
    fs::permissions(path, fs::perms::owner_read);
    // Read and execute still let the file be found and opened, but without write permission no
    // journal can be created beside it.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    log::setEcho(false);
    log::captureBegin();
    Prefs prefs(path);
    std::string logged = log::captureEnd();
    EXPECT_EQ(prefs.getInt("coins"), 10) << "the saved farm, not a new one";
    EXPECT_EQ(prefs.getString("name"), "farm");
    EXPECT_FALSE(prefs.canSave());
    EXPECT_NE(logged.find("ERROR prefs: cannot write " + path), std::string::npos) << logged;
    prefs.setInt("coins", 11);
    prefs.commit();
    EXPECT_FALSE(prefs.canSave());
    EXPECT_EQ(prefs.dirtyCount(), 1u) << "the change waits";
    fs::permissions(dir.path(), fs::perms::owner_all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // Regained permissions are noticed by a commit, not by themselves, and not necessarily by the
    // first one. The loop plays up to 200 frames and stops as soon as one gets through.
    for (int frame = 0; frame < 200 && !prefs.canSave(); ++frame) prefs.commit();
    log::setEcho(true);
    EXPECT_TRUE(prefs.canSave());
    EXPECT_EQ(Prefs(path).getInt("coins"), 11) << "what waited reached the file";
  });
}

// Each case starts from a=1 and b=2 already flushed, so the count covers the case's own changes.
// The expected rows are checked twice, in memory and in the file, since a batch applied in the
// wrong order could leave the two different.
TEST_F(PrefsFile, ChangesWithinOneCommitEndAsTheLastOneLeftThem) {
  struct Case {
    const char* name;
    std::function<void(Prefs&)> change;
    size_t dirty;
    const char* expected;  // the rows once written, key|value;
  };
  const Case cases[] = {
      {"deleted then set to the old value",
       [](Prefs& p) {
         p.deleteKey("a");
         // This is the value the file already holds, yet it counts as a change: the set is
         // compared with the store in memory, where the key has just been deleted.
         p.setInt("a", 1);
       },
       1, "a|1;b|2;"},
      {"set then deleted",
       [](Prefs& p) {
         p.setInt("c", 3);
         // The deletion stays pending although "c" never reached the file, hence a count of 1 and
         // unchanged rows.
         p.deleteKey("c");
       },
       1, "a|1;b|2;"},
      {"deleted twice",
       [](Prefs& p) {
         p.deleteKey("a");
         p.deleteKey("a");
       },
       1, "b|2;"},
      {"deleted then emptied",
       [](Prefs& p) {
         p.deleteKey("a");
         p.deleteAll();
       },
       2, ""},
      {"emptied then set",
       [](Prefs& p) {
         p.deleteAll();
         // Counts on top of the two keys the emptying removed, which makes 3 for a store of two
         // keys.
         p.setInt("b", 2);
       },
       3, "b|2;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    std::string casePath = caseDir.path() + "/store.db";
    Prefs prefs(casePath);
    prefs.setInt("a", 1);
    prefs.setInt("b", 2);
    prefs.flush();
    c.change(prefs);
    EXPECT_EQ(prefs.dirtyCount(), c.dirty);
    std::vector<std::string> held = prefs.keysWithPrefix("");
    std::sort(held.begin(), held.end());
    std::string heldRows;
    // Builds the same key|value; form as sqlText, and the sort above matches its ORDER BY, so one
    // expected string serves both checks.
    for (const std::string& key : held) heldRows += key + "|" + prefs.describe(key) + ";";
    EXPECT_EQ(heldRows, c.expected) << "in memory";
    prefs.flush();
    EXPECT_EQ(sqlText(casePath, "SELECT key, value FROM prefs ORDER BY key"), c.expected) << "in the file";
    EXPECT_EQ(prefs.dirtyCount(), 0u);
  }
}

// Writes through a Key that remembered its place before the store changed under it.
TEST_F(PrefsFile, AKeyWritesWhereTheStoreHoldsItNow) {
  struct Case {
    const char* name;
    std::function<void(Prefs&, const Prefs::Key&)> between;  // after a first write through the key
  };
  const Case cases[] = {
      {"nothing", [](Prefs&, const Prefs::Key&) {}},
      {"deleted by name", [](Prefs& p, const Prefs::Key&) { p.deleteKey("left"); }},
      {"deleted and committed",
       [](Prefs& p, const Prefs::Key&) {
         p.deleteKey("left");
         p.flush();
       }},
      {"emptied", [](Prefs& p, const Prefs::Key&) { p.deleteAll(); }},
      {"emptied and committed",
       [](Prefs& p, const Prefs::Key&) {
         p.deleteAll();
         p.flush();
       }},
      {"written through another store",
       [](Prefs&, const Prefs::Key& key) {
         // The key last wrote into this other store, so the place it remembers is not one in the
         // store under test.
         Prefs other("");
         other.setInt(key, 9);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    std::string casePath = caseDir.path() + "/store.db";
    // Both keys are declared outside the block and so outlive the store they were first used with.
    // One name is the beginning of the other, which makes a write to the wrong entry show up as a
    // wrong row.
    Prefs::Key key("left"), text("leftutc");
    {
      Prefs prefs(casePath);
      prefs.setInt(key, 1);
      prefs.setString(text, "one");
      prefs.flush();
      c.between(prefs, key);
      prefs.setInt(key, 2);
      prefs.setString(text, "two");
      EXPECT_EQ(prefs.getInt("left"), 2);
      EXPECT_EQ(prefs.getString("leftutc"), "two");
      size_t dirty = prefs.dirtyCount();
      prefs.setInt(key, 2);
      EXPECT_EQ(prefs.dirtyCount(), dirty) << "the same value again changes nothing";
    }
    EXPECT_EQ(sqlText(casePath, "SELECT key, value FROM prefs ORDER BY key"), "left|2;leftutc|two;");
    // A new store, perhaps made where the old one was, is searched again.
    Prefs reopened(casePath);
    reopened.setInt(key, 3);
    EXPECT_EQ(reopened.getInt("left"), 3);
    // 3 replaces the 2 read from the file, so exactly this key is pending.
    EXPECT_EQ(reopened.dirtyCount(), 1u);
  }
}

// The writer copies the journal into the file between batches; without that the journal would
// hold every page of every commit (here nearly 40 MB).
TEST_F(PrefsFile, TheJournalStaysSmallAcrossManyLargeCommits) {
  Prefs prefs(path);
  for (int k = 0; k < 20000; ++k) prefs.setInt("plot" + std::to_string(k) + "timeleft", 0);
  prefs.flush();
  for (int round = 1; round <= 60; ++round) {
    // Each round touches every seventh key, some 2857 spread over the whole store, so that many
    // pages change for few values.
    for (int k = round % 7; k < 20000; k += 7) prefs.setInt("plot" + std::to_string(k) + "timeleft", round);
    if (round % 3 == 0)
      prefs.flush();  // idle now and then, as between frames; back to back otherwise
    else
      prefs.commit();
  }
  prefs.flush();
  constexpr std::uintmax_t kMegabyte = 1 << 20;
  // Measured while the store is open, because closing it would remove the journal. The file is
  // reused from its start and not shortened, so its size shows how far it ever grew.
  EXPECT_LT(fs::file_size(path + "-wal"), 20 * kMegabyte);
  Prefs reader(path);
  // The last of the 60 rounds with remainder 6 is 55 (7 * 7 + 6); the next would be 62.
  EXPECT_EQ(reader.getInt("plot6timeleft"), 55);  // 6 is written in the rounds where round % 7 == 6
}

// Another connection holding the write lock makes every write fail, as a full disk does.
class WriteLockHolder {
 public:
  explicit WriteLockHolder(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    // IMMEDIATE takes the write lock now; a plain BEGIN would take it only at the first write and
    // block nobody.
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
  }
  ~WriteLockHolder() { release(); }
  // May run twice, by hand and again from the destructor: the pointer is cleared, and
  // sqlite3_close does nothing for null.
  void release() {
    if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(PrefsFile, AFailedWriteIsWrittenByTheNextCommit) {
  struct Case {
    const char* name;
    std::function<void(Prefs&)> whileFailing, afterFailing;
    const char* expected;  // the rows once written, key|value;
  };
  const Case cases[] = {
      {"changed keys", [](Prefs& p) { p.setInt("a", 2); }, [](Prefs& p) { p.setInt("b", 3); },
       "a|2;b|3;keep|1;"},
      {"changed again after the failure", [](Prefs& p) { p.setInt("a", 2); },
       [](Prefs& p) { p.setInt("a", 5); }, "a|5;keep|1;"},
      {"a deleted key", [](Prefs& p) { p.deleteKey("a"); }, [](Prefs&) {}, "keep|1;"},
      {"an emptied store",
       [](Prefs& p) {
         // The emptying has to be retried together with the new key: were it dropped after the
         // failure, "a" and "keep" would still be in the file next to "c".
         p.deleteAll();
         p.setString("c", "new");
       },
       [](Prefs&) {}, "c|new;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    std::string casePath = caseDir.path() + "/store.db";
    Prefs prefs(casePath);
    prefs.setInt("a", 1);
    prefs.setInt("keep", 1);
    prefs.flush();
    // Taken after the flush, so the starting rows are written and the writer no longer needs the
    // lock. Declared after the store, it is also destroyed before it.
    WriteLockHolder lock(casePath);
    log::setEcho(false);
    log::captureBegin();
    c.whileFailing(prefs);
    prefs.commit();
    // commit may return before the write has been tried; flush waits for the outcome, so the log,
    // canSave and dirtyCount below are settled.
    prefs.flush();
    std::string logged = log::captureEnd();
    log::setEcho(true);
    EXPECT_NE(logged.find("ERROR prefs: cannot commit to " + casePath), std::string::npos) << logged;
    EXPECT_FALSE(prefs.canSave()) << "the player is to be told";
    EXPECT_GT(prefs.dirtyCount(), 0u) << "the changes wait for the next commit";
    // Changes made while the failed batch is waiting are merged into it, and the newer value wins:
    // "a" fails as 2, is set to 5, and 5 is what the file gets.
    c.afterFailing(prefs);
    lock.release();
    prefs.flush();
    EXPECT_TRUE(prefs.canSave());
    EXPECT_EQ(prefs.dirtyCount(), 0u);
    EXPECT_EQ(sqlText(casePath, "SELECT key, value FROM prefs ORDER BY key"), c.expected);
  }
}

// Neither "a" nor "a/b" exists beforehand, so the missing folders have to be made at every level,
// not just the last.
TEST_F(PrefsFile, StoreFolderIsCreated) {
  std::string nested = dir.path() + "/a/b/store.db";
  Prefs(nested).setInt("x", 1);
  EXPECT_EQ(Prefs(nested).getInt("x"), 1);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(PrefsDescribe, PrintsEachTypeAsTextAndNothingWhenMissing) {
  Prefs p("");
  p.setInt("i", -42);
  // The nearest float to a tenth is about 0.1000000015, so printing it with a fixed high precision
  // would show digits nobody typed.
  p.setFloat("f", 0.1f);
  p.setString("s", "Xin chào");
  EXPECT_EQ(p.describe("i"), "-42");
  EXPECT_EQ(p.describe("f"), "0.1");  // shortest form that reads back as the same float
  EXPECT_EQ(p.describe("s"), "Xin chào");
  EXPECT_EQ(p.describe("missing"), "");
}

}  // namespace
}  // namespace eng
