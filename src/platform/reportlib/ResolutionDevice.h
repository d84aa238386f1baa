#pragma once
#include <QPaintDevice>

namespace reportlib {

// A device that only answers its resolution: font metrics of that resolution without a surface to paint.
class ResolutionDevice : public QPaintDevice {
 public:
  explicit ResolutionDevice(int dpi) : m_dpi(dpi) {}
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  int metric(PaintDeviceMetric m) const override;

 private:
  int m_dpi;
};

}  // namespace reportlib
