// The demo suite root ready to print its consolidated balance: "~P~rint" (command 211) on
// GRUP.BRL in the running module with the print dialog scripted, and brolaj-balance run on
// the same root without a terminal. Where the pages go is the test's: a recording printer,
// or the destination that "PrnPort.dat" names.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/balance_program.h"
#include "app/balance_program_run.h"
#include "app/demo_shell_fixture.h"
#include "print/print_options.h"
#include "state/module_commands.h"

namespace shell_test {

class PrintCommandFixture : public DemoShellTest {
 protected:
  PrintCommandFixture() { brolaj::PrintOptions = {}; }
  ~PrintCommandFixture() override { brolaj::PrintOptions = {}; }

  // The print command on GRUP.BRL, analytic, with `inDialog` scripting the print dialog.
  void PrintBalance(const std::function<void()>& inDialog) {
    testing_support::ScopedCurrentDir inF0(F0());
    Start();
    screen.Do([this] { app->PutEvent(TEvent::Command(brolaj::cmPrintBalance)); }).Wait(1);
    screen.Type("GRUP.BRL").Key(kbEnter).Key(kbEnter).Wait(1);
    screen.Do([this] { EXPECT_TRUE(screen.Contains("Print:Balanta.txt")) << screen.Text(); });
    inDialog();
    screen.Wait(1).Key(kbAltX);  // the progress windows find no key to take
    RunAndFinish();
  }
  // brolaj-balance with `args` on the same root, its exit status; standard error in `err`.
  int Program(std::vector<std::string> args, std::string& err) {
    args.insert(args.begin(), "--password-file=-");
    args.push_back("F0/GRUP.BRL");
    const balance_run::Outcome run = balance_run::Run(args, dir / "demo", brolaj::suite::kDemoPassword);
    err = run.err;
    brolaj::SuiteRoot = *text::Utf8ToCp437((dir / "demo").string() + "/");
    brolaj::DataDir = brolaj::SuiteRoot + "F0";
    return run.status;
  }
};

// How many times `what` occurs in `text`.
inline int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

}  // namespace shell_test
