#pragma once

namespace rt {

// With TZ unset, glibc looks at the zone file again on every local-time conversion (mktime, localtime_r), which
// is most of the cost of turning a stored date into a value. Naming the system's zone file in TZ makes it read
// once per process; a TZ set on purpose later (or given at start) is followed as before. The runtime library
// calls it before main(); a TZ that is set is never changed.
void pinLocalZone();

}  // namespace rt
