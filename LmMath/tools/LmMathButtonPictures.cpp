// Renders the pictures of the formula tool's button files: every row's MathML
// is drawn by the formula library into the SVG file the row names.
//   LmMathButtonPictures <resource folder> <button file>...
// A row's image ":/math/res/<path>" is written to "<resource folder>/<path>".
// Content fragments and presentation fragments are drawn inside a math
// element. Exits with 1 when a row cannot be read or written.

#include "EquantoRenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {
constexpr char kPrefix[] = ":/math/res/";

QString asDocument(const QString& mathMl)
{
    if (mathMl.startsWith(QLatin1String("<math")))
        return mathMl;
    return QStringLiteral("<math display = 'block'>") + mathMl + QStringLiteral("</math>");
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        err << "usage: LmMathButtonPictures <resource folder> <button file>...\n";
        return 2;
    }
    const QDir root(args.at(1));
    EquantoRenderer renderer;
    int failures = 0;
    for (int i = 2; i < args.size(); ++i) {
        QFile file(args.at(i));
        if (!file.open(QIODevice::ReadOnly)) {
            err << "cannot read " << args.at(i) << "\n";
            ++failures;
            continue;
        }
        const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).array();
        for (const QJsonValue& value : rows) {
            const QJsonObject row = value.toObject();
            const QString image = row.value(QStringLiteral("image")).toString();
            const QString mathMl = row.value(QStringLiteral("mathml")).toString();
            if (!image.startsWith(QLatin1String(kPrefix)) || mathMl.isEmpty())
                continue;
            const QString target = root.filePath(image.mid(int(qstrlen(kPrefix))));
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (!renderer.load(asDocument(mathMl).toUtf8()) || !renderer.exportSvg(target)) {
                err << "not drawn: " << image << " " << mathMl << "\n";
                ++failures;
            }
        }
    }
    return failures ? 1 : 0;
}
