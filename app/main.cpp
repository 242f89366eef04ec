#include "app/shell.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  if (!plat::InitPlatform(argc, argv)) return 1;
  return kw::RunProgram();
}
