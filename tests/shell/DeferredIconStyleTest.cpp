// SPDX-License-Identifier: GPL-3.0-or-later
// The program's style hands out the standard icons unread, and once they are
// used they are the base style's own, pixel for pixel.
#include <QtTest>

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

#include "DeferredIconStyle.h"

using namespace pellwick;

namespace {

// The base style, counting how often it is asked for an icon.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        ++Asked;
        return QProxyStyle::standardIcon(which, option, widget);
    }
    mutable int Asked = 0;
};

QImage Painted(const QIcon& icon, const QSize& size, qreal ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(), size));
    return image;
}

}  // namespace

class DeferredIconStyleTest : public QObject {
    Q_OBJECT

private slots:
    // Every standard icon, drawn, measured and turned into pixmaps at the
    // ratios a screen may have, is the base style's, whether handed out unread
    // or not.
    void answersAsTheBaseStyle_data() {
        QTest::addColumn<int>("which");
        for (int which = QStyle::SP_TitleBarMenuButton; which <= QStyle::SP_LineEditClearButton; ++which) {
            QTest::addRow("%d%s", which, DeferredIconStyle::Defers(QStyle::StandardPixmap(which)) ? ", deferred" : "")
                << which;
        }
    }
    void answersAsTheBaseStyle() {
        QFETCH(int, which);
        const auto standard = static_cast<QStyle::StandardPixmap>(which);
        const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("fusion")));
        DeferredIconStyle style(QStyleFactory::create(QStringLiteral("fusion")));
        const QIcon own = base->standardIcon(standard);
        const QIcon deferred = style.standardIcon(standard);
        QCOMPARE(deferred.isNull(), own.isNull());
        QCOMPARE(deferred.availableSizes(), own.availableSizes());
        QCOMPARE(deferred.name(), own.name());
        for (const QSize size : {QSize(16, 16), QSize(22, 22), QSize(32, 32), QSize(48, 20)}) {
            QCOMPARE(deferred.actualSize(size), own.actualSize(size));
            for (const qreal ratio : {1.0, 1.25, 2.0}) {
                const QPixmap ownPixmap = own.pixmap(size, ratio);
                const QPixmap deferredPixmap = deferred.pixmap(size, ratio);
                QCOMPARE(deferredPixmap.devicePixelRatio(), ownPixmap.devicePixelRatio());
                QCOMPARE(deferredPixmap.toImage(), ownPixmap.toImage());
                QCOMPARE(Painted(deferred, size, ratio), Painted(own, size, ratio));
            }
            QCOMPARE(deferred.pixmap(size, QIcon::Disabled).toImage(), own.pixmap(size, QIcon::Disabled).toImage());
        }
    }

    // Handing out one of the icons widgets ask for as they are made reads
    // nothing; its first use reads it, once. Any other is read at once.
    void readsAnIconOnlyWhenFirstUsed_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("deferred");
        QTest::newRow("title-bar close") << int(QStyle::SP_TitleBarCloseButton) << true;
        QTest::newRow("title-bar menu") << int(QStyle::SP_TitleBarMenuButton) << true;
        QTest::newRow("tool-bar extension") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << true;
        QTest::newRow("message box warning") << int(QStyle::SP_MessageBoxWarning) << false;
        QTest::newRow("dialog OK") << int(QStyle::SP_DialogOkButton) << false;
    }
    void readsAnIconOnlyWhenFirstUsed() {
        QFETCH(int, which);
        QFETCH(bool, deferred);
        auto* counting = new CountingStyle;
        DeferredIconStyle style(counting);
        const QIcon icon = style.standardIcon(QStyle::StandardPixmap(which));
        const QIcon copy = icon;
        QCOMPARE(counting->Asked, deferred ? 0 : 1);
        QVERIFY(!copy.pixmap(16).isNull());
        QCOMPARE(counting->Asked, 1);
        QVERIFY(!icon.pixmap(32).isNull());
        (void)icon.availableSizes();
        QCOMPARE(counting->Asked, 1);
    }

    // An option may describe the widget only for that call: such an icon is
    // read at once.
    void readsAtOnceWhenGivenAnOption() {
        auto* counting = new CountingStyle;
        DeferredIconStyle style(counting);
        QStyleOption option;
        const QIcon icon = style.standardIcon(QStyle::SP_TitleBarCloseButton, &option);
        QCOMPARE(counting->Asked, 1);
        QVERIFY(!icon.isNull());
    }

    // The widget the icon was asked for may be gone before it is drawn.
    void outlivesItsWidget() {
        DeferredIconStyle style(QStyleFactory::create(QStringLiteral("fusion")));
        auto widget = std::make_unique<QWidget>();
        const QIcon icon = style.standardIcon(QStyle::SP_TitleBarNormalButton, nullptr, widget.get());
        widget.reset();
        const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("fusion")));
        QCOMPARE(icon.pixmap(16).toImage(), base->standardIcon(QStyle::SP_TitleBarNormalButton).pixmap(16).toImage());
    }
};

QTEST_MAIN(DeferredIconStyleTest)
#include "DeferredIconStyleTest.moc"
