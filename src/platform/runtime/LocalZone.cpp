#include "platform/runtime/LocalZone.h"

#include <cstdlib>
#include <ctime>

namespace rt {

void pinLocalZone() {
  // ":" + the path glibc reads when TZ is unset: the same zone, and the same answer when the file is missing (UTC).
  setenv("TZ", ":/etc/localtime", 0);
  tzset();
}

}  // namespace rt
