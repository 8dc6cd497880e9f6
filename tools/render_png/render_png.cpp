// Build tool: renders one of our SVG drawings to the picture that the program loads:
// PNG or JPEG by the output's suffix, at the drawing's own size or at WIDTHxHEIGHT.
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSize>

#include <cstdio>
#include <optional>

namespace {

// "1920x1080" as a size; anything else is refused.
std::optional<QSize> parseSize(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d{1,5})x(\d{1,5})$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    return size.isEmpty() ? std::nullopt : std::optional<QSize>(size);
}

// JPEG has no alpha: what the drawing leaves open shows white, not black.
QImage opaque(const QImage& image) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: render_png input.svg output.png|output.jpg [WIDTHxHEIGHT]\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    if (argc == 4) {
        const std::optional<QSize> size = parseSize(QString::fromLocal8Bit(argv[3]));
        if (!size) {
            std::fprintf(stderr, "not a size: %s\n", argv[3]);
            return 2;
        }
        reader.setScaledSize(*size);
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    const bool jpeg = QFileInfo(output).suffix().compare("jpg", Qt::CaseInsensitive) == 0;
    QImageWriter writer(output, jpeg ? "JPEG" : "PNG");
    // Flat colours and long edges show the blocks of lower qualities.
    if (jpeg)
        writer.setQuality(92);
    if (!writer.write(jpeg ? opaque(image) : image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
