// The advertising service through the real binary's driver: its behaviours, the advert screen and
// the consent form, as a script drives them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace {

// Plays the script through the binary's standard input and returns its standard output alone;
// error messages are dropped. exitCode is left untouched when the pipe cannot be opened, so
// callers set it to -1 first.
std::string run(const TempDir& dir, const std::string& script, int* exitCode) {
  std::string scriptFile = dir.path() + "/script.txt";
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the shell opens it.
  std::ofstream(scriptFile) << script;
  std::string cmd = std::string(ISOFARM_BIN) + " --headless --data-dir " + dir.path() +
                    "/data --script - < " + scriptFile + " 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  int status = pclose(p);
  *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(AdsE2E, EveryBehaviourOfTheServiceCanBeTakenFromAScript) {
  TempDir dir;
  int code = -1;
  std::string out = run(dir,
                        "ads ready\nwait 8\nads\n"
                        "ads show\nwait 1\nvisible AdScreen/Advert\nwait 4.5\n"
                        "click AdScreen/Advert/Card/btnClose\nwait 0.2\nvisible AdScreen/Advert\nads\n"
                        "ads noload\nwait 2\nads\n"
                        "ads consent\nwait 2\nvisible AdScreen/Consent\n"
                        "click AdScreen/Consent/Form/btnConsent\nwait 0.2\nvisible AdScreen/Consent\n"
                        "pref adconsent\npref adsmode\nquit\n",
                        &code);
  EXPECT_EQ(code, 0) << out;
  // The whole output is compared, so both the replies and their order count. Waits and clicks
  // print nothing: the 13 lines answer the ads, visible and pref commands in turn. The count rises
  // to 1 only after the advert is closed, and asking for the consent form leaves the mode at
  // noload.
  EXPECT_EQ(out,
            "ready=ready reward=-1 interstitial=-1 count=0\n"
            "ads=ready reward=0 interstitial=0 count=0\n"
            "show=ready reward=-1 interstitial=0 count=0\n"
            "AdScreen/Advert=1\n"
            "AdScreen/Advert=0\n"
            "ads=ready reward=-1 interstitial=0 count=1\n"
            "noload=noload reward=-1 interstitial=-1 count=1\n"
            "ads=noload reward=-1 interstitial=-1 count=1\n"
            "consent=noload reward=-1 interstitial=-1 count=1\n"
            "AdScreen/Consent=1\n"
            "AdScreen/Consent=0\n"
            "adconsent=consent\n"
            "adsmode=noload\n");
}

// The bad command prints nothing on standard output and the error shows only in the exit code.
TEST(AdsE2E, AnUnknownBehaviourIsAnError) {
  TempDir dir;
  int code = -1;
  std::string out = run(dir, "wait 6\nads sometimes\nquit\n", &code);
  EXPECT_EQ(out, "");
  EXPECT_EQ(code, 2);
}

}  // namespace
