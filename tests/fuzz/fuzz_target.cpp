// A libFuzzer entry: every input goes through the game's own reader of ISOFARM_FUZZ_TARGET.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "support/fuzz_inputs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log::setEcho(false);  // refusals are logged; thousands a second would drown the fuzzer's own lines
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::readInput(ISOFARM_FUZZ_TARGET, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
