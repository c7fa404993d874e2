#pragma once
#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <gtest/gtest.h>

// A painter state no symbol uses itself: set it before a symbol draws, then
// check that the symbol handed the painter back as it came.
struct PainterState {
    QPen pen{QColor(1, 2, 3), 5, Qt::DashLine};
    QBrush brush{QColor(4, 5, 6), Qt::Dense3Pattern};
    QFont font{QStringLiteral("DejaVu Serif")};

    explicit PainterState(QPainter &painter)
    {
        font.setPixelSize(13);
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.setFont(font);
        painter.setBackgroundMode(Qt::OpaqueMode);
    }

    void ExpectKeptBy(const QPainter &painter) const
    {
        EXPECT_EQ(painter.pen(), pen);
        EXPECT_EQ(painter.brush(), brush);
        EXPECT_EQ(painter.font().family(), font.family());
        EXPECT_EQ(painter.font().pixelSize(), 13);
        EXPECT_EQ(painter.backgroundMode(), Qt::OpaqueMode);
    }
};
