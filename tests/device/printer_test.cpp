// The LPT1 stand-in and the file sink: bytes arrive, failures are reported, a spooler
// that goes away does not take the program with it.
#include <cstdlib>
#include <string>

#include "device_fixture.h"
#include "platform/printer.h"

using testing_support::read_file;

TEST(Printer, WritesToAPathOrThroughACommand) {
  testing_support::TempDir dir;
  const std::string bytes("\x1b*t100R\r\n\0\xff", 11);
  {
    platform::Printer to_file(dir.file("lpt1.bin"));
    EXPECT_EQ(to_file.status(), platform::kPrinterReady);
    EXPECT_TRUE(to_file.write(bytes));
    EXPECT_TRUE(to_file.close());
    EXPECT_EQ(to_file.error(), "");
  }
  EXPECT_EQ(read_file(dir.file("lpt1.bin")), bytes);
  {
    platform::Printer spooler("|cat > '" + dir.file("spooled.bin") + "'");
    EXPECT_TRUE(spooler.write(bytes));
    EXPECT_TRUE(spooler.close());
  }
  EXPECT_EQ(read_file(dir.file("spooled.bin")), bytes);
}

TEST(Printer, FailuresAreReportedNotFatal) {
  testing_support::TempDir dir;
  platform::Printer nowhere(dir.file("no/such/dir/lpt1"));
  EXPECT_EQ(nowhere.status(), platform::kPrinterError);
  EXPECT_FALSE(nowhere.write("x"));
  EXPECT_FALSE(nowhere.close());
  EXPECT_NE(nowhere.error(), "");

  platform::Printer failing("|exit 3");  // a spooler that refuses the job
  failing.write("%!PS\r\n");
  EXPECT_FALSE(failing.close());
  EXPECT_NE(failing.error().find("exit 3"), std::string::npos);

  // A spooler that goes away while we still write: SIGPIPE must not end the program.
  platform::Printer gone("|true");
  std::string block(1 << 16, 'x');
  bool ok = true;
  for (int i = 0; i < 64 && ok; ++i) ok = gone.write(block);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(gone.close());
  EXPECT_NE(gone.error(), "");

  platform::Printer empty_command("|  ");
  EXPECT_EQ(empty_command.status(), platform::kPrinterError);
}

TEST(Printer, TargetComesFromTheEnvironment) {
  const char* saved = std::getenv("MIRADOX_LPT1");
  std::string old = saved ? saved : "";
  unsetenv("MIRADOX_LPT1");
  EXPECT_EQ(platform::configured_printer_target(), "|lp");
  setenv("MIRADOX_LPT1", "/tmp/printer.out", 1);
  EXPECT_EQ(platform::configured_printer_target(), "/tmp/printer.out");
  EXPECT_EQ(device::Library().io.lpt1, "/tmp/printer.out");
  if (saved) setenv("MIRADOX_LPT1", old.c_str(), 1);
  else unsetenv("MIRADOX_LPT1");
}

TEST(FileSink, ReportsAFileThatCannotBeCreated) {
  testing_support::TempDir dir;
  platform::FileSink good(dir.file("out.ps"));
  EXPECT_TRUE(good.is_open());
  EXPECT_TRUE(good.write("abc"));
  EXPECT_TRUE(good.close());
  EXPECT_TRUE(good.close());  // closing twice is harmless
  EXPECT_EQ(read_file(dir.file("out.ps")), "abc");

  platform::FileSink bad(dir.file("missing/out.ps"));
  EXPECT_FALSE(bad.is_open());
  EXPECT_FALSE(bad.write("abc"));
  EXPECT_FALSE(bad.close());
  EXPECT_NE(bad.error(), "");

  platform::FileSink full("/dev/full");  // a disk that is full
  full.write(std::string(1 << 16, 'x'));
  EXPECT_FALSE(full.close());
  EXPECT_NE(full.error(), "");
}
