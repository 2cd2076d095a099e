// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a window's area that goes on the page: its background and its
// visible children in their places, nothing outside the area, group box frames
// drawn as lines only while it is drawn.

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTest>
#include <QTimer>

#include "WindowPicture.h"

namespace {

const QColor Background(200, 200, 230);
const QColor Paper(Qt::white);
const QColor Red(255, 0, 0);
const QColor Green(0, 160, 0);
const QColor Blue(0, 0, 255);

// A style of its own that no style factory can make: frames as solid blue.
class BlueFrames : public QProxyStyle {
public:
    BlueFrames() : QProxyStyle(QStringLiteral("fusion")) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameGroupBox) {
            painter->fillRect(option->rect, Blue);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

QLabel* Patch(QWidget* parent, const QRect& place, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setGeometry(place);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    return label;
}

}  // namespace

class WindowPictureTest : public QObject {
    Q_OBJECT

private slots:
    void drawsTheAreaOfTheWindow();
};

void WindowPictureTest::drawsTheAreaOfTheWindow() {
    QWidget window;
    window.resize(240, 200);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Background);
    window.setPalette(palette);
    Patch(&window, QRect(10, 10, 40, 20), Red);
    // Half of it lies right of the area.
    Patch(&window, QRect(170, 10, 40, 20), Red);
    Patch(&window, QRect(60, 10, 40, 20), Green)->hide();
    auto* box = new QGroupBox(QStringLiteral("Box"), &window);
    box->setGeometry(10, 50, 120, 60);
    auto* own = new QGroupBox(QStringLiteral("Own"), &window);
    own->setGeometry(140, 50, 40, 60);
    BlueFrames blue;
    own->setStyle(&blue);
    // Neither a top-level child nor an object that is no widget is part of it.
    auto* dialog = new QWidget(&window, Qt::Dialog);
    dialog->setGeometry(0, 0, 240, 200);
    dialog->setAutoFillBackground(true);
    QPalette dialogPalette = dialog->palette();
    dialogPalette.setColor(QPalette::Window, Green);
    dialog->setPalette(dialogPalette);
    new QTimer(&window);
    window.show();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect area(5, 5, 185, 150);
    const QPoint at(30, 40);  // where the picture goes on the sheet
    QImage sheet(300, 260, QImage::Format_ARGB32);
    sheet.fill(Paper);
    QPainter painter(&sheet);
    painter.translate(at);
    const QTransform before = painter.transform();
    pellwick::DrawWindowArea(painter, window, area);
    // The painter comes back as it was given.
    QCOMPARE(painter.transform(), before);
    QVERIFY(!painter.hasClipping());
    painter.end();

    // The sheet's point for a point of the window.
    auto pixel = [&](int x, int y) { return QColor(sheet.pixel(at + QPoint(x, y) - area.topLeft())); };
    QCOMPARE(pixel(30, 20), Red);
    QCOMPARE(pixel(180, 20), Red);
    QCOMPARE(pixel(200, 20), Paper);  // right of the area
    QCOMPARE(pixel(30, 170), Paper);  // below it
    QCOMPARE(pixel(80, 20), Background);  // where the hidden patch would be
    QCOMPARE(pixel(8, 8), Background);    // the dialog over the window is not drawn
    // The box with a style of its own keeps its own frame.
    QCOMPARE(pixel(160, 100), Blue);

    // The group boxes have their own styles back.
    QCOMPARE(box->style(), QApplication::style());
    QVERIFY(!box->testAttribute(Qt::WA_SetStyle));
    QCOMPARE(own->style(), &blue);
}

QTEST_MAIN(WindowPictureTest)
#include "WindowPictureTest.moc"
