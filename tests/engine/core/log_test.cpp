/*
 * Checks the process-wide log through its three outputs: the capture buffer, stderr and a file.
 * Tests set up an output, log some lines, end the capture or close the file, and then examine the
 * text line by line. As level, echo and open file are shared by the whole process, the fixtures
 * silence the echo first and restore the state afterwards, or one test would affect the next. The
 * later tests cover turning a file over when it reaches its size limit.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace eng {
namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A whole line as the log writes it, without the newline. regex_match must cover the full string,
// so two lines run together by a lost newline would still pass through the final wildcard, which
// is why the thread test uses a stricter pattern.
const std::regex kLine(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} (DEBUG|INFO|WARN|ERROR) .*)");

// Quiet stderr and default level for each test; the log is process-wide.
class CoreLog : public ::testing::Test {
 protected:
  void SetUp() override { log::setEcho(false); }
  void TearDown() override {
    log::setMinLevel(log::Level::Info);
    log::setEcho(true);
    log::closeFile();
  }
};

TEST_F(CoreLog, LinesCarryTimeLevelAndMessage) {
  log::setMinLevel(log::Level::Debug);
  log::captureBegin();
  log::debug("d");
  log::info("hello world");
  log::warn("w");
  log::error("e");
  std::vector<std::string> lines = splitLines(log::captureEnd());
  ASSERT_EQ(lines.size(), 4u);
  const char* levels[] = {" DEBUG d", " INFO hello world", " WARN w", " ERROR e"};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], kLine)) << lines[i];
    // The date, a space and the time take 10 + 1 + 8 = 19 characters, so the rest starts at the
    // space before the level.
    EXPECT_EQ(lines[i].substr(19), levels[i]);
  }
}

TEST_F(CoreLog, CaptureEndsAndMinimumLevelFilters) {
  log::setMinLevel(log::Level::Warn);
  log::captureBegin();
  log::info("dropped");
  log::warn("kept");
  std::string captured = log::captureEnd();
  EXPECT_EQ(captured.find("dropped"), std::string::npos);
  EXPECT_NE(captured.find("WARN kept"), std::string::npos);
  EXPECT_EQ(captured.find('\n'), std::string::npos);  // one line, nothing after it

  // Logged while no capture is running, so the next capture must start empty.
  log::warn("after the capture");
  log::captureBegin();
  EXPECT_EQ(log::captureEnd(), "");
}

TEST_F(CoreLog, EchoGoesToStderrOnlyWhenOn) {
  // SetUp has already turned the echo off, so the first warning must not show up here.
  testing::internal::CaptureStderr();
  log::warn("silent");
  log::setEcho(true);
  log::warn("loud");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("silent"), std::string::npos);
  EXPECT_NE(err.find("WARN loud\n"), std::string::npos) << err;
}

TEST_F(CoreLog, FileIsAppendedTo) {
  TempDir dir;
  std::string path = dir.path() + "/isofarm.log";
  log::openFile(path);
  log::info("first run");
  log::closeFile();
  // Falls between closing and reopening, so the file must end up with two lines, the first of them
  // surviving the second openFile.
  log::info("not in the file");
  log::openFile(path);
  log::error("second run");
  log::closeFile();
  std::vector<std::string> lines = splitLines(readAll(path));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[0], kLine));
  EXPECT_NE(lines[0].find("INFO first run"), std::string::npos);
  EXPECT_NE(lines[1].find("ERROR second run"), std::string::npos);
}

TEST_F(CoreLog, LinesFromManyThreadsStayWhole) {
  TempDir dir;
  log::openFile(dir.path() + "/threads.log");
  log::captureBegin();
  constexpr int kThreads = 4, kLines = 300;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i)
        log::info("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  // All writers must be finished before the capture ends and the file closes, or lines would be
  // missing from the count of 4 * 300 = 1200.
  for (std::thread& writer : writers) writer.join();
  std::vector<std::string> captured = splitLines(log::captureEnd());
  log::closeFile();
  std::vector<std::string> filed = splitLines(readAll(dir.path() + "/threads.log"));
  ASSERT_EQ(captured.size(), size_t{kThreads * kLines});
  // The order in which threads get their turn varies from run to run, but the capture and the file
  // must agree on it.
  EXPECT_EQ(filed, captured);
  const std::regex whole(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} INFO thread \d line \d+)");
  for (const std::string& line : captured) ASSERT_TRUE(std::regex_match(line, whole)) << line;
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

class LogRotation : public ::testing::Test {
 protected:
  void SetUp() override { log::setEcho(false); }
  void TearDown() override {
    log::setEcho(true);
    log::closeFile();
  }
  TempDir dir;
  // Built from dir, which therefore has to be declared first.
  std::string path = dir.path() + "/game.log";
};

TEST_F(LogRotation, TheFileTurnsOverAtItsSizeAndKeepsOneOlderFile) {
  constexpr long kMax = 4096;
  log::openFile(path, kMax);
  // A line is 72 to 74 bytes with its newline, so 400 of them come to about 29 kB, seven times the
  // limit, and the file turns over several times.
  for (int i = 0; i < 400; ++i) log::info("line " + std::to_string(i) + std::string(40, '.'));
  log::closeFile();
  std::string current = readAll(path), older = readAll(path + ".1");
  EXPECT_LE(current.size(), size_t(kMax));
  EXPECT_LE(older.size(), size_t(kMax));
  EXPECT_GT(older.size(), size_t(kMax) / 2) << "the older file was full when it turned over";
  EXPECT_NE(current.find("INFO line 399."), std::string::npos) << "the newest line is in the current file";
  for (const std::string& line : splitLines(current)) EXPECT_TRUE(std::regex_match(line, kLine)) << line;
}

TEST_F(LogRotation, AFileAlreadyFullTurnsOverWhenOpened) {
  // This makes 10001 bytes, already past the limit of 4096, so the old content must move aside
  // whole and the new file hold just the one short line.
  std::ofstream(path) << std::string(10000, 'x') << "\n";
  log::openFile(path, 4096);
  log::info("fresh");
  log::closeFile();
  EXPECT_EQ(readAll(path + ".1").size(), 10001u) << "kept once as it was";
  EXPECT_NE(readAll(path).find("INFO fresh"), std::string::npos);
  EXPECT_LT(readAll(path).size(), 100u);
}

}  // namespace
}  // namespace eng
