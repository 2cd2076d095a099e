// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the build: decodes one of the icon's PNGs into the bytes the window icon
// shows as they stand, so that the program itself never decodes a PNG.
//   IconPixels PNG SIDE OUT
// OUT gets the SIDE x SIDE pixels as QImage::Format_ARGB32, row after row, each
// pixel a 32-bit word in this machine's byte order, nothing else: the reader knows
// the side from the resource's name.
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QString>

#include <cstdio>

namespace {

int Fail(const QString& why) {
    std::fprintf(stderr, "IconPixels: %s\n", qPrintable(why));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) return Fail(QStringLiteral("usage: IconPixels PNG SIDE OUT"));
    const QString png = QString::fromLocal8Bit(argv[1]);
    bool isNumber = false;
    const int side = QString::fromLocal8Bit(argv[2]).toInt(&isNumber);
    if (!isNumber || side <= 0) return Fail(QStringLiteral("not a side in pixels: %1").arg(argv[2]));

    // Read exactly as the program used to read its compiled-in PNGs, so that the
    // window system is handed the same pixels.
    QImageReader reader(png, "png");
    QImage image = reader.read();
    if (image.isNull()) return Fail(QStringLiteral("%1: %2").arg(png, reader.errorString()));
    if (image.size() != QSize(side, side)) {
        return Fail(QStringLiteral("%1 is %2 x %3 pixels, not %4 x %4")
                        .arg(png)
                        .arg(image.width())
                        .arg(image.height())
                        .arg(side));
    }
    if (image.format() != QImage::Format_ARGB32) image.convertTo(QImage::Format_ARGB32);

    QSaveFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly)) return Fail(out.fileName() + QStringLiteral(": ") + out.errorString());
    // Row by row: a row of an ARGB32 image is already whole words, but the image
    // need not say so in its bytesPerLine.
    const qint64 rowBytes = qint64(side) * 4;
    for (int y = 0; y < side; ++y) {
        if (out.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) != rowBytes) {
            return Fail(out.fileName() + QStringLiteral(": ") + out.errorString());
        }
    }
    if (!out.commit()) return Fail(out.fileName() + QStringLiteral(": ") + out.errorString());
    return 0;
}
