// SPDX-License-Identifier: GPL-3.0-or-later
// Group box frames drawn as lines for the printed page: where the base style
// draws them and in its colours, everything else untouched.

#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include "LineFrameStyle.h"

using pellwick::LineFrameStyle;

Q_DECLARE_METATYPE(QStyle::PrimitiveElement)

namespace {

// The window's colour under the frame, as the table shows it.
const QColor Window(239, 239, 239);
const QSize Sheet(200, 160);

QStyleOptionFrame FrameOption(const QRect& rect) {
    QStyleOptionFrame option;
    option.rect = rect;
    option.state = QStyle::State_Enabled | QStyle::State_On;
    option.palette.setColor(QPalette::Window, Window);
    // As a group box gives its frame.
    option.lineWidth = 1;
    return option;
}

// What `style` draws of `element` on a sheet of the window's colour.
QImage Drawn(const QStyle& style, QStyle::PrimitiveElement element, const QStyleOption& option) {
    QImage sheet(Sheet, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Window);
    QPainter painter(&sheet);
    style.drawPrimitive(element, &option, &painter, nullptr);
    return sheet;
}

// Where `sheet` is not the window's colour.
QRect Marked(const QImage& sheet) {
    QRect marked;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            if (sheet.pixel(x, y) != Window.rgb()) marked |= QRect(x, y, 1, 1);
        }
    }
    return marked;
}

bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 && std::abs(qBlue(a) - qBlue(b)) <= 2;
}

QByteArray Rgb(QRgb pixel) { return QColor(pixel).name().toLatin1(); }

}  // namespace

class LineFrameStyleTest : public QObject {
    Q_OBJECT

private slots:
    void framesWhereAndAsTheBaseStyle_data();
    void framesWhereAndAsTheBaseStyle();
    void leavesEverythingElseToTheBaseStyle_data();
    void leavesEverythingElseToTheBaseStyle();
};

void LineFrameStyleTest::framesWhereAndAsTheBaseStyle_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QRect>("rect");  // in the group box, below its title
    for (const QString& base : QStyleFactory::keys()) {
        QTest::addRow("%s at the corner", qPrintable(base)) << base << QRect(0, 0, 120, 90);
        QTest::addRow("%s below a title", qPrintable(base)) << base << QRect(10, 23, 150, 111);
    }
}

void LineFrameStyleTest::framesWhereAndAsTheBaseStyle() {
    QFETCH(QString, base);
    QFETCH(QRect, rect);
    const std::unique_ptr<QStyle> own(QStyleFactory::create(base));
    LineFrameStyle lines(base);
    const QStyleOptionFrame option = FrameOption(rect);
    const QImage expected = Drawn(*own, QStyle::PE_FrameGroupBox, option);
    const QRect outline = Marked(expected);
    QVERIFY(!outline.isEmpty());

    QImage sheet(Sheet, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Window);
    QPainter painter(&sheet);
    const QPen pen(Qt::red, 3);
    const QBrush brush(Qt::blue, Qt::Dense4Pattern);
    painter.setPen(pen);
    painter.setBrush(brush);
    const QPainter::RenderHints hints = painter.renderHints();
    {
        // A new image holds whatever its memory held before: here most likely
        // this opaque one of the frame's size.
        QImage used(rect.size(), QImage::Format_ARGB32_Premultiplied);
        used.fill(Qt::red);
    }
    lines.drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, nullptr);
    // A style hands the painter back as it got it: the title and the check box
    // are drawn with it after the frame.
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
    QCOMPARE(painter.renderHints(), hints);
    painter.end();

    QCOMPARE(Marked(sheet), outline);
    // The line in the colour of the frame's left side over the window, and the
    // inside in the colour the base style gives it.
    for (const QPoint at : {QPoint(outline.left(), outline.center().y()), outline.center()}) {
        QVERIFY2(Near(sheet.pixel(at), expected.pixel(at)),
                 qPrintable(QStringLiteral("at %1,%2: %3, the base style %4")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(QString::fromLatin1(Rgb(sheet.pixel(at))), QString::fromLatin1(Rgb(expected.pixel(at))))));
    }
}

void LineFrameStyleTest::leavesEverythingElseToTheBaseStyle_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QStyle::PrimitiveElement>("element");
    QTest::addColumn<QRect>("rect");
    for (const QString& base : QStyleFactory::keys()) {
        QTest::addRow("%s arrow", qPrintable(base)) << base << QStyle::PE_IndicatorArrowDown << QRect(5, 5, 13, 13);
        QTest::addRow("%s line edit frame", qPrintable(base)) << base << QStyle::PE_FrameLineEdit << QRect(4, 4, 80, 20);
        QTest::addRow("%s panel frame", qPrintable(base)) << base << QStyle::PE_Frame << QRect(10, 10, 120, 90);
    }
}

void LineFrameStyleTest::leavesEverythingElseToTheBaseStyle() {
    QFETCH(QString, base);
    QFETCH(QStyle::PrimitiveElement, element);
    QFETCH(QRect, rect);
    const std::unique_ptr<QStyle> own(QStyleFactory::create(base));
    LineFrameStyle lines(base);
    const QStyleOptionFrame option = FrameOption(rect);
    const QImage expected = Drawn(*own, element, option);
    QVERIFY(!Marked(expected).isEmpty());
    QCOMPARE(Drawn(lines, element, option), expected);
}

QTEST_MAIN(LineFrameStyleTest)
#include "LineFrameStyleTest.moc"
