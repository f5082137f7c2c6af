// libFuzzer target: any input read as a PLOT PARAMETERS file over the defaults.
#include "data/data.h"
#include "data/params.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::Screen screen;
  data::TableStore store;
  store.obtain(3, 50, 4);
  data::PlotParams params;
  data::set_defaults(params, store);
  data::InputLines in(fuzz::text_of(bytes, size));
  data::Version v = data::read_version(in);
  data::read_param_file(in, v, params);
  return 0;
}
