// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QLabel>
#include <QPainter>

#include "OutputCaptionLabel.h"
#include "Twips.h"

using namespace pellwick;

namespace {

// The two labels as the panel makes an output label: framed, centred, on white.
template <typename Label>
void Dress(Label& label) {
    label.setFont(ClassicFont(12));
    label.setAlignment(Qt::AlignCenter);
    label.setFrameStyle(QFrame::Box | QFrame::Plain);
    label.setLineWidth(1);
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    label.setPalette(palette);
    label.setTextInteractionFlags(Qt::NoTextInteraction);
}

// An output label and a QLabel made the same way, in the same place.
struct Twins {
    explicit Twins(const QRect& place) {
        Dress(output);
        Dress(label);
        output.Place(place);
        label.setGeometry(place);
    }
    void SetEnabled(bool enabled) {
        output.setEnabled(enabled);
        label.setEnabled(enabled);
    }
    QWidget parent;
    OutputCaptionLabel output{&parent};
    QLabel label{&parent};
};

QImage Rendered(QWidget& label, const QRegion& region) {
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(qRgb(200, 100, 50));  // shows anything left unpainted
    label.render(&image, QPoint(), region);
    return image;
}

// Counts the layout requests a widget receives.
class LayoutRequests : public QObject {
public:
    explicit LayoutRequests(QWidget* widget) { widget->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) ++Count;
        return false;
    }
};

}  // namespace

class OutputCaptionLabelTest : public QObject {
    Q_OBJECT

private slots:
    // Whatever the caption, and whether the paint covers the frame (a window
    // shown or uncovered) or only the inside (a new caption), the label paints
    // the pixels a QLabel made the same way paints.
    void paintsAsALabelDoes_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        for (const char* caption : {"", "?", "0", "7", "11", "20", "140", "399", "A", "B", "C", "D"}) {
            QTest::addRow("\"%s\"", caption) << QString::fromLatin1(caption) << true;
        }
        QTest::newRow("\"13\", disabled") << QStringLiteral("13") << false;
    }
    void paintsAsALabelDoes() {
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        Twins twins(TwipsRect(2160, 1680, 495, 495));
        OutputCaptionLabel& output = twins.output;
        QLabel& label = twins.label;
        QCOMPARE(output.geometry(), label.geometry());
        output.setText(caption);
        label.setText(caption);
        twins.SetEnabled(enabled);

        const QRegion whole(output.rect());
        const QRegion inside(output.contentsRect());
        QCOMPARE(Rendered(output, whole), Rendered(label, whole));
        QCOMPARE(Rendered(output, inside), Rendered(label, inside));
        // The inside alone is painted without the frame (its corner keeps the
        // background), the whole with it.
        QVERIFY(Rendered(output, whole).pixel(0, 0) != qRgb(255, 255, 255));
        QCOMPARE(Rendered(output, inside).pixel(0, 0), qRgb(255, 255, 255));
    }

    // A count's next captions are laid out ahead when one is shown; a caption
    // drawn from such a layout has the pixels a QLabel draws, enabled or not.
    void paintsACaptionLaidOutAheadAsALabelDoes_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("ahead");
        const char* const pairs[][2] = {{"0", "1"}, {"1", "2"}, {"9", "10"}, {"10", "11"}, {"10", "26"},
                                        {"99", "100"}, {"110", "111"}, {"398", "399"}, {"3", "19"}};
        for (const auto& pair : pairs) {
            QTest::addRow("%s then %s", pair[0], pair[1]) << QString::fromLatin1(pair[0]) << QString::fromLatin1(pair[1])
                                                        << true << true;
        }
        QTest::newRow("12 then 13, disabled") << QStringLiteral("12") << QStringLiteral("13") << false << true;
        // Beyond the captions laid out together, and not counts at all.
        QTest::newRow("3 then 20") << QStringLiteral("3") << QStringLiteral("20") << true << false;
        QTest::newRow("? then 0") << QStringLiteral("?") << QStringLiteral("0") << true << false;
        QTest::newRow("7 then C") << QStringLiteral("7") << QStringLiteral("C") << true << false;
    }
    void paintsACaptionLaidOutAheadAsALabelDoes() {
        QFETCH(QString, shown);
        QFETCH(QString, next);
        QFETCH(bool, enabled);
        QFETCH(bool, ahead);
        Twins twins(TwipsRect(2160, 1680, 495, 495));
        OutputCaptionLabel& output = twins.output;
        QLabel& label = twins.label;
        twins.SetEnabled(enabled);
        const QRegion inside(output.contentsRect());

        output.setText(shown);
        (void)Rendered(output, inside);
        QCOMPARE(output.HoldsLayoutOf(next), ahead);
        output.setText(next);
        label.setText(next);
        QCOMPARE(Rendered(output, inside), Rendered(label, inside));
        QCOMPARE(Rendered(output, QRegion(output.rect())), Rendered(label, QRegion(label.rect())));
    }

    // A new font makes the captions laid out ahead for the old one useless.
    void laysOutAheadAgainForANewFont() {
        Twins twins(QRect(0, 0, 33, 33));
        OutputCaptionLabel& output = twins.output;
        QLabel& label = twins.label;
        const QRegion inside(output.contentsRect());
        output.setText(QStringLiteral("4"));
        (void)Rendered(output, inside);
        QVERIFY(output.HoldsLayoutOf(QStringLiteral("5")));
        for (QWidget* widget : {static_cast<QWidget*>(&output), static_cast<QWidget*>(&label)}) {
            widget->setFont(ClassicFont(18));
        }
        output.setText(QStringLiteral("5"));
        label.setText(QStringLiteral("5"));
        QCOMPARE(Rendered(output, inside), Rendered(label, inside));
    }

    // To everything that looks at classes it is a label, and its text is the
    // caption set; a new caption asks its parent for no layout.
    void isALabelWhoseCaptionAsksNoLayout() {
        QWidget parent;
        OutputCaptionLabel output(&parent);
        Dress(output);
        output.Place(QRect(10, 20, 33, 33));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QCOMPARE(output.metaObject()->className(), "QLabel");
        QVERIFY(qobject_cast<QLabel*>(&output) != nullptr);
        QCOMPARE(output.geometry(), QRect(10, 20, 33, 33));

        LayoutRequests requests(&parent);
        for (int n = 1; n <= 20; ++n) output.setText(QString::number(n));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(requests.Count, 0);
        QCOMPARE(output.text(), QStringLiteral("20"));
        QCOMPARE(output.geometry(), QRect(10, 20, 33, 33));

        // A QLabel of free size asks its parent each time.
        QLabel label(&parent);
        label.setGeometry(50, 20, 33, 33);
        label.show();
        label.setText(QStringLiteral("1"));
        QCoreApplication::sendPostedEvents();
        QVERIFY(requests.Count > 0);
    }
};

QTEST_MAIN(OutputCaptionLabelTest)
#include "OutputCaptionLabelTest.moc"
