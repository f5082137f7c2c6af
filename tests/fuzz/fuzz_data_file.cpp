// libFuzzer target: any input read as a DATA file into a small store.
#include "data/data.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::Screen screen;
  data::TableStore store;
  store.obtain(3, 50, 4);
  data::InputLines in(fuzz::text_of(bytes, size));
  data::Version v = data::read_version(in);
  data::read_data_file(in, v, store);
  fuzz::check_store(store);
  return 0;
}
