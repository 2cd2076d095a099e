// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAbstractEventDispatcher>
#include <QLineEdit>
#include <QStyleHints>

#include <QClipboard>

#include "CaretRest.h"
#include "PanelLineEdit.h"

using namespace pellwick;

namespace {

// The object inside a line edit that owns its caret and the caret's blink timer.
QObject* CaretOwner(QLineEdit& box) {
    for (QObject* child : box.children()) {
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0) return child;
    }
    return nullptr;
}

bool Blinking(QLineEdit& box) {
    QObject* owner = CaretOwner(box);
    return owner != nullptr && !QAbstractEventDispatcher::instance()->registeredTimers(owner).isEmpty();
}

}  // namespace

// The rest comes from the watcher's own timer, which each test fires at once
// instead of waiting: no assertion depends on how long anything takes.
class CaretRestTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QLineEdit> box_;
    std::unique_ptr<CaretRest> rest_;
    int flashTime_ = 0;

    void Rest() {
        rest_->IdleTimer().setInterval(0);
        rest_->IdleTimer().start();
        QTRY_VERIFY(rest_->Resting());
    }

private slots:
    void initTestCase() { flashTime_ = QGuiApplication::styleHints()->cursorFlashTime(); }

    void init() {
        box_ = std::make_unique<QLineEdit>(QStringLiteral("12"));
        box_->show();
        box_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box_.get()));
        box_->setFocus();
        QTRY_VERIFY(box_->hasFocus());
        // Long enough never to come by itself during a test.
        rest_ = std::make_unique<CaretRest>(std::chrono::hours(1));
    }

    void cleanup() {
        rest_.reset();
        box_.reset();
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), flashTime_);
    }

    void blinksUntilTheRest() {
        QVERIFY(flashTime_ > 0);
        QVERIFY(!rest_->Resting());
        QVERIFY(rest_->IdleTimer().isActive());
        QVERIFY(Blinking(*box_));
    }

    void restLeavesTheCaretShownAndStill() {
        // A key restarts the blink in its shown phase.
        QTest::keyClick(box_.get(), Qt::Key_End);
        const QImage blinking = box_->grab().toImage();
        Rest();
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
        QVERIFY(!Blinking(*box_));
        QVERIFY(!rest_->IdleTimer().isActive());
        // The caret stays where typing goes: the box looks as it does with the
        // caret in its shown phase.
        QCOMPARE(box_->grab().toImage(), blinking);
        // And it differs from the box without its caret.
        box_->clearFocus();
        QTRY_VERIFY(!box_->hasFocus());
        QVERIFY(box_->grab().toImage() != blinking);
    }

    void inputEndsTheRest_data() {
        QTest::addColumn<bool>("click");
        QTest::newRow("key") << false;
        QTest::newRow("click") << true;
    }
    void inputEndsTheRest() {
        QFETCH(bool, click);
        Rest();
        if (click) {
            QTest::mouseClick(box_.get(), Qt::LeftButton);
        } else {
            QTest::keyClick(box_.get(), Qt::Key_3);
            QCOMPARE(box_->text(), QStringLiteral("123"));
        }
        QVERIFY(!rest_->Resting());
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), flashTime_);
        QVERIFY(Blinking(*box_));
        // The countdown starts again from this input.
        QVERIFY(rest_->IdleTimer().isActive());
    }

    void otherEventsLeaveTheRest() {
        Rest();
        QTest::mouseMove(box_.get(), box_->rect().center());
        box_->update();
        QCoreApplication::processEvents();
        QVERIFY(rest_->Resting());
        QVERIFY(!Blinking(*box_));
    }

    void endingTheWatcherRestoresBlinking() {
        Rest();
        rest_.reset();
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), flashTime_);
        QVERIFY(Blinking(*box_));
    }

    // Last: the program's own instance, which the panel's boxes make and which
    // then stays for the rest of the run.
    void longTextHoldsTheCaretSteady() {
        rest_.reset();
        PanelLineEdit box;
        box.setText(QStringLiteral("5"));
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.setFocus();
        QTRY_VERIFY(box.hasFocus());
        CaretRest* rest = CaretRest::Instance();
        QVERIFY(rest != nullptr);
        QVERIFY(!rest->Resting());
        QVERIFY(Blinking(box));

        // A pasted megabyte arrives whole, and the caret stops blinking over it.
        QString pasted(1000000, QLatin1Char('7'));
        pasted[123456] = QLatin1Char('x');
        pasted[999999] = QChar(0x00DF);
        QApplication::clipboard()->setText(pasted);
        box.end(false);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text().size(), 1 + pasted.size());
        QVERIFY(box.text() == QStringLiteral("5") + pasted);
        QVERIFY(rest->Resting());
        QVERIFY(!Blinking(box));
        // Keys in it leave it steady.
        QTest::keyClick(&box, Qt::Key_1);
        QTest::keyClick(&box, Qt::Key_Left);
        QVERIFY(rest->Resting());
        QVERIFY(!Blinking(box));
        QCOMPARE(box.text().size(), 2 + pasted.size());

        // Short again, it blinks.
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QString());
        QVERIFY(!rest->Resting());
        QVERIFY(Blinking(box));
    }
};

QTEST_MAIN(CaretRestTest)
#include "CaretRestTest.moc"
