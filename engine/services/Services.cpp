// The process-wide set of current services.
#include "engine/services/Services.h"

namespace nf {

Services& Services::current() {
  static Services s;
  return s;
}

}  // namespace nf
