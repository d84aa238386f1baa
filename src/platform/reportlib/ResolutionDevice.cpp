/*
 * Answers Qt's paint-device queries for one fixed dpi, so text can be measured at that resolution;
 * any query not listed returns 0.
 */
#include "platform/reportlib/ResolutionDevice.h"

#include <climits>

namespace reportlib {

int ResolutionDevice::metric(PaintDeviceMetric m) const {
  switch (m) {
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return m_dpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    case PdmDepth: return 32;
    case PdmNumColors: return INT_MAX;
    default: return 0;
  }
}

}  // namespace reportlib
