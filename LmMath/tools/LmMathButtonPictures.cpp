// Renders the pictures of the formula tool's button files: every row's MathML
// is drawn by the formula library into the SVG file the row names.
//   LmMathButtonPictures [--sheet <png>] <resource folder> <button file>...
// A row's image ":/math/res/<path>" is written to "<resource folder>/<path>".
// Content fragments and presentation fragments are drawn inside a math
// element. The empty places of a template (an empty mrow, csymbol, cn or ci)
// are drawn as a white square, and a row that holds only a space is drawn
// between two squares, so that the picture shows where the teacher types.
// Each picture's view box takes the proportions of the row's w x h, in which
// the button draws it, so that no formula is drawn squeezed.
// With --sheet, every picture is also drawn as its button shows it (a 49 x 49
// cell, the picture in the row's w x h) into one PNG, a row of cells per
// button file. Exits with 1 when a row cannot be read or written.

#include "EquantoRenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextStream>

namespace {
constexpr char kPrefix[] = ":/math/res/";
constexpr int kCell = 49;
constexpr int kSheetColumns = 20;

QString asDocument(const QString& mathMl)
{
    if (mathMl.startsWith(QLatin1String("<math")))
        return mathMl;
    return QStringLiteral("<math display = 'block'>") + mathMl + QStringLiteral("</math>");
}

// The row's MathML with its empty places made visible.
QString withPlaces(QString mathMl)
{
    const QString square = QStringLiteral("&#x25A1;");
    mathMl.replace(QStringLiteral("<mrow></mrow>"), QStringLiteral("<mrow><mi>%1</mi></mrow>").arg(square));
    for (const char* tag : {"csymbol", "cn", "ci"})
        mathMl.replace(QStringLiteral("<%1></%1>").arg(QLatin1String(tag)), QStringLiteral("<ci>%1</ci>").arg(square));
    static const QRegularExpression spaceOnly(QStringLiteral("^<mrow>(<mspace[^>]*/>)</mrow>$"));
    const QRegularExpressionMatch space = spaceOnly.match(mathMl);
    if (space.hasMatch())
        mathMl = QStringLiteral("<mrow><mi>%1</mi>%2<mi>%1</mi></mrow>").arg(square, space.captured(1));
    return mathMl;
}

// The button draws its picture stretched into the row's w x h. The formula's
// own picture has the formula's proportions, so its view box is widened or
// heightened around the formula to the proportions of w x h: the formula
// shows centred and undistorted, as large as the cell lets it be.
bool fitToCell(const QString& file, const QSize& cell)
{
    if (cell.width() <= 0 || cell.height() <= 0)
        return true;
    QFile svg(file);
    if (!svg.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(svg.readAll());
    svg.close();
    static const QRegularExpression header(
        QStringLiteral("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\"\\s+viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\""));
    const QRegularExpressionMatch m = header.match(text);
    if (!m.hasMatch())
        return false;
    const double mmPerUnit = m.captured(1).toDouble() / m.captured(3).toDouble();
    double x = 0, y = 0, w = m.captured(3).toDouble(), h = m.captured(4).toDouble();
    const double aspect = double(cell.width()) / cell.height();
    if (qAbs(w / h - aspect) < 1e-6)
        return true;
    if (w / h > aspect) {
        const double tall = w / aspect;
        y = -(tall - h) / 2;
        h = tall;
    } else {
        const double wide = h * aspect;
        x = -(wide - w) / 2;
        w = wide;
    }
    text.replace(m.capturedStart(), m.capturedLength(),
                 QStringLiteral("width=\"%1mm\" height=\"%2mm\"\n viewBox=\"%3 %4 %5 %6\"")
                     .arg(w * mmPerUnit, 0, 'f', 4)
                     .arg(h * mmPerUnit, 0, 'f', 4)
                     .arg(x, 0, 'f', 2)
                     .arg(y, 0, 'f', 2)
                     .arg(w, 0, 'f', 2)
                     .arg(h, 0, 'f', 2));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return svg.write(text.toUtf8()) > 0;
}

struct Cell {
    QString file;
    QSize size;
};
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments();
    args.removeFirst();
    QString sheet;
    if (args.size() >= 2 && args.first() == QLatin1String("--sheet")) {
        sheet = args.at(1);
        args = args.mid(2);
    }
    if (args.size() < 2) {
        err << "usage: LmMathButtonPictures [--sheet <png>] <resource folder> <button file>...\n";
        return 2;
    }
    const QDir root(args.first());
    EquantoRenderer renderer;
    int failures = 0;
    QList<QList<Cell>> cells;
    for (int i = 1; i < args.size(); ++i) {
        QFile file(args.at(i));
        if (!file.open(QIODevice::ReadOnly)) {
            err << "cannot read " << args.at(i) << "\n";
            ++failures;
            continue;
        }
        const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).array();
        cells.append(QList<Cell>());
        for (const QJsonValue& value : rows) {
            const QJsonObject row = value.toObject();
            const QString image = row.value(QStringLiteral("image")).toString();
            const QString mathMl = row.value(QStringLiteral("mathml")).toString();
            if (!image.startsWith(QLatin1String(kPrefix)) || mathMl.isEmpty())
                continue;
            const QString target = root.filePath(image.mid(int(qstrlen(kPrefix))));
            QDir().mkpath(QFileInfo(target).absolutePath());
            const QSize size(row.value(QStringLiteral("w")).toInt(), row.value(QStringLiteral("h")).toInt());
            if (!renderer.load(asDocument(withPlaces(mathMl)).toUtf8()) || !renderer.exportSvg(target)
                || !fitToCell(target, size)) {
                err << "not drawn: " << image << " " << mathMl << "\n";
                ++failures;
                continue;
            }
            cells.last().append({target, size});
        }
    }
    if (!sheet.isEmpty()) {
        int lines = 0;
        for (const QList<Cell>& group : qAsConst(cells))
            lines += qMax(1, (group.size() + kSheetColumns - 1) / kSheetColumns);
        QImage picture(kSheetColumns * kCell, lines * kCell, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setPen(QColor(0xDD, 0xDD, 0xDD));
        int line = 0;
        for (const QList<Cell>& group : qAsConst(cells)) {
            for (int n = 0; n < group.size(); ++n) {
                const QPoint origin((n % kSheetColumns) * kCell, (line + n / kSheetColumns) * kCell);
                painter.drawRect(QRect(origin, QSize(kCell - 1, kCell - 1)));
                const QSize size = group.at(n).size;
                QSvgRenderer svg(group.at(n).file);
                svg.render(&painter, QRectF(origin + QPoint((kCell - size.width()) / 2, (kCell - size.height()) / 2),
                                            size));
            }
            line += qMax(1, (group.size() + kSheetColumns - 1) / kSheetColumns);
        }
        painter.end();
        if (!picture.save(sheet)) {
            err << "cannot write " << sheet << "\n";
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
