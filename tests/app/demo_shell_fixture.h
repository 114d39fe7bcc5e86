// The module's application on the headless screen (ShellTest) with a demo suite root laid out
// in "demo" below its data directory (period March 1998): the module's suite root and data
// directory point there, and the demo's access password is the first parameter. Both are put
// back afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "app/shell_fixture.h"
#include "app/start_up.h"
#include "balance/consolidation_set.h"
#include "balance/balance_account.h"
#include "platform/streams/streamable.h"
#include "platform/text/cp437.h"
#include "suite/demo_suite.h"

namespace shell_test {

class DemoShellTest : public ShellTest {
 protected:
  DemoShellTest() {
    streams::TypeRegistry registry;
    brolaj::RegisterBalanceTypes(registry);
    EXPECT_FALSE(brolaj::suite::BuildDemoSuite(dir / "demo", 3, 1998, registry));
    brolaj::SuiteRoot = *text::Utf8ToCp437((dir / "demo").string() + "/");
    brolaj::DataDir = brolaj::SuiteRoot + "F0";
    brolaj::CurrentSet = {};
    password = brolaj::suite::kDemoPassword;
  }
  ~DemoShellTest() override {
    brolaj::SuiteRoot = savedRoot;
    brolaj::DataDir = savedData;
  }
  std::filesystem::path F0() const { return dir / "demo" / "F0"; }

 private:
  const std::string savedRoot = brolaj::SuiteRoot;
  const std::string savedData = brolaj::DataDir;
};

}  // namespace shell_test
