#include "app/shell.h"
#include "platform/platform.h"

int main(int, char** argv) {
  // The program reads nothing from its command line: the toolkit sees only the program's name.
  static int argc = 1;
  if (!plat::InitPlatform(argc, argv)) return 1;
  return kw::RunProgram();
}
