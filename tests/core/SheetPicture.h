#pragma once
#include "core/model/Bauteil.h"
#include "core/text/Numbers.h"
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <cmath>

// Paints sheet objects into an image the way the sheet maps them: sheet units
// times round(zoom * 16) / 254 pixels, with a chosen sheet point at the
// image's top-left corner. Aliased, so checked pixels hold pure colours.
class SheetPicture {
public:
    SheetPicture(double zoom, QPoint sheetOrigin, QSize sheetSize)
        : m_scale(double(Num::Round(zoom * 16)) / 254.0), m_origin(sheetOrigin),
          m_image(int(std::ceil(sheetSize.width() * m_scale)), int(std::ceil(sheetSize.height() * m_scale)),
                  QImage::Format_RGB32)
    {
        m_image.fill(Qt::white);
    }

    QTransform Transform() const
    {
        return QTransform().scale(m_scale, m_scale).translate(-m_origin.x(), -m_origin.y());
    }

    void Paint(TBauteil &object)
    {
        QPainter p(&m_image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setTransform(Transform());
        object.Draw(p);
    }

    // The colour of the pixel under a sheet point.
    QColor At(double sheetX, double sheetY) const
    {
        const QPointF d = Transform().map(QPointF(sheetX, sheetY));
        return m_image.pixelColor(int(std::floor(d.x())), int(std::floor(d.y())));
    }

    // Pixels of exactly `colour` inside a sheet rectangle.
    int Count(const QRectF &sheetRect, const QColor &colour) const
    {
        const QRect d = Transform().mapRect(sheetRect).toAlignedRect().intersected(m_image.rect());
        int n = 0;
        for (int y = d.top(); y <= d.bottom(); ++y)
            for (int x = d.left(); x <= d.right(); ++x)
                n += m_image.pixelColor(x, y) == colour;
        return n;
    }

    const QImage &Image() const { return m_image; }

private:
    double m_scale;
    QPoint m_origin;
    QImage m_image;
};
