// A paint device that passes what is painted on it to another painter, with
// text turned into outlines and clipping applied here. Qt's SVG generator
// keeps text as text in a font the reader may not have, and it ignores
// clipping, so a zoomed chart would spill its curves over the whole panel;
// painted through this device it shows exactly what the screen shows.
#pragma once

#include <QPaintDevice>
#include <QSize>
#include <memory>

class QPainter;

namespace orvessa::ui {

class OutlinePaintEngine;

class OutlinePaintDevice : public QPaintDevice {
  public:
    // `target` must stay active while this device is painted on. `size` in
    // pixels at 96 dpi.
    OutlinePaintDevice(QPainter* target, QSize size);
    ~OutlinePaintDevice() override;

    QPaintEngine* paintEngine() const override;

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    std::unique_ptr<OutlinePaintEngine> Engine;
    QSize Size;
};

}  // namespace orvessa::ui
