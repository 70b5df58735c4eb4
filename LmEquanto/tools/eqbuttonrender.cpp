// Draws every button of the formula library's compiled toolbar set into a
// PNG picture with the library's own layout and drawing, and writes the
// resource file that lists them under "<toolbar name>/<icon name>.png":
// eqbuttonrender <folder> <qrc file>
// The toolbar set is the one compiled into this program's resources.
#include "CEqoDrawEngine.h"
#include "CFormulaNode.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "FBtnModel.h"
#include "nodes/info/CNodeExInfo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The pictures are this many pixels square; the button is drawn as large as
// fits with a small border (at most four times its size), and shrunk to fit
// when it is larger even at its own size.
constexpr int kSide = 48;
constexpr int kBorder = 4;
constexpr double kMaxZoom = 4.0;

CNode *nodeOfButton(const FXmlBtn &button)
{
    if (button.kind != FBtn::KindText)
        if (CFormulaNode *formula = createFormulaFromButton(button))
            return formula;
    QString text;
    int style = -1;
    CNodeInfo info;
    CNodeExInfo exInfo;
    if (CPlaneText::setFromButton(button, text, style, info, exInfo) == 0 && !text.isEmpty())
        return new CPlaneText(text, style, info, exInfo);
    const QString label = button.displayName.isEmpty() ? button.id : button.displayName;
    return label.isEmpty() ? nullptr : new CPlaneText(label, -1, CNodeInfo(), CNodeExInfo());
}

QImage pictureOf(const FXmlBtn &button)
{
    QImage picture(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    CRootNode root;
    if (button.kind == FBtn::KindTemplate && !button.templateText.isEmpty()) {
        // A MathML template shows as it reads, with its empty slots; no
        // question is asked for it.
        if (root.insertMathMLText(QStringLiteral("Tolvarine Toolbar MathML Button Contents"), button.templateText, 0)
            != 0)
            return picture;
    } else {
        CNode *node = nodeOfButton(button);
        if (!node)
            return picture;
        root.lineAt(0)->insertChild(0, node);
    }
    root.recalcTree();
    root.caret.clear();
    const double extent = std::max(root.width, root.height);
    const double kZoom = extent > 0 ? std::max(1.0, std::min(kMaxZoom, (kSide - 2 * kBorder) / extent)) : 1.0;
    const QSize drawn(std::max(1, int(std::ceil(root.width * kZoom))), std::max(1, int(std::ceil(root.height * kZoom))));
    QImage full(drawn, QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    {
        QPainter painter(&full);
        painter.setRenderHint(QPainter::Antialiasing);
        if (CEqoDrawEngine *engine = createDrawEngine(&painter, 0)) {
            // The slots of a template show as the editor shows empty slots.
            engine->plainOutput = 0;
            engine->editMarks = 1;
            engine->resetTransform();
            engine->scale(kZoom, kZoom);
            root.draw(engine, QPointF(0, 0), QRectF(0, 0, root.width, root.height));
            releaseDrawEngine(engine);
        }
    }
    const QImage fitted = (drawn.width() > kSide || drawn.height() > kSide)
                              ? full.scaled(kSide, kSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : full;
    QPainter painter(&picture);
    painter.drawImage((kSide - fitted.width()) / 2, (kSide - fitted.height()) / 2, fitted);
    return picture;
}

QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: eqbuttonrender <folder> <qrc file>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    initLibraryFromSettings();
    // Templates made only of hidden markup (a declaration) show it on their
    // buttons.
    if (OptionSet *options = globalsStorage().currentOptions())
        options->set(OPT_SHOW_HIDDEN_MARKUP);
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    if (!set || set->isEmpty()) {
        std::fprintf(stderr, "eqbuttonrender: the compiled toolbar set is missing\n");
        return 1;
    }
    if (!QDir().mkpath(folder + QStringLiteral("/png"))) {
        std::fprintf(stderr, "eqbuttonrender: cannot make %s\n", argv[1]);
        return 1;
    }
    QString qrc;
    QTextStream out(&qrc);
    out << "<RCC>\n  <qresource prefix=\"/-eqolib/images/pngbuttons\">\n";
    int written = 0;
    for (int t = 0; t < set->size(); ++t) {
        const FBtnToolbar &toolbar = set->at(t);
        QSet<QString> names;
        for (int b = 0; b < toolbar.size(); ++b) {
            const FXmlBtn &button = toolbar.at(b);
            if (button.id.isEmpty())
                continue;
            const QString iconName = button.iconId.isEmpty() ? button.id : button.iconId;
            if (names.contains(iconName))
                continue;
            names.insert(iconName);
            const QString file = QStringLiteral("%1/png/%2_%3.png")
                                     .arg(folder)
                                     .arg(t, 3, 10, QLatin1Char('0'))
                                     .arg(b, 3, 10, QLatin1Char('0'));
            if (!pictureOf(button).save(file, "PNG")) {
                std::fprintf(stderr, "eqbuttonrender: cannot write %s\n", qPrintable(file));
                return 1;
            }
            out << "    <file alias=\"" << xmlEscaped(toolbar.name + QLatin1Char('/') + iconName + QStringLiteral(".png"))
                << "\">" << xmlEscaped(file) << "</file>\n";
            ++written;
        }
    }
    out << "  </qresource>\n</RCC>\n";
    out.flush();
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(qrc.toUtf8()) < 0) {
        std::fprintf(stderr, "eqbuttonrender: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("eqbuttonrender: %d button pictures\n", written);
    return 0;
}
