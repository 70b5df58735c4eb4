// Draws the thumbnail "tumb.png" of every template named in an activity
// folder's "infos.xml" from the template itself: its background colour, its
// material and container pictures and its sample content.
//
// Usage: LmActivities_thumb_gen <activity folder>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

constexpr int Width = 320;
constexpr int Height = 180;

QString childText(const QDomElement& e, const QString& name)
{
    return e.firstChildElement(name).text();
}

struct Template
{
    QString folder;
    QDomElement setting;
    QDomElement config;
    QDomDocument doc;
};

QString resourcePath(const Template& t, const QString& type)
{
    const QDomElement all = t.setting.firstChildElement(QStringLiteral("Resources"));
    for (QDomElement e = all.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (childText(e, QStringLiteral("Type")) == type) {
            const QString path = childText(e, QStringLiteral("Path"));
            return path.isEmpty() ? QString() : t.folder + QLatin1Char('/') + path;
        }
    }
    return QString();
}

QColor backgroundColor(const Template& t)
{
    const QDomElement all = t.setting.firstChildElement(QStringLiteral("Resources"));
    for (QDomElement e = all.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (childText(e, QStringLiteral("Type")) == QLatin1String("Background")) {
            const QColor c(childText(e, QStringLiteral("Color")));
            if (c.isValid())
                return c;
        }
    }
    return QColor(QStringLiteral("#FFFFFF"));
}

// A picture with its text centred on it.
void card(QPainter& p, QSvgRenderer& picture, const QRectF& rect, const QString& text, int pixelSize)
{
    if (picture.isValid())
        picture.render(&p, rect);
    else {
        p.setPen(QColor(QStringLiteral("#999999")));
        p.setBrush(Qt::white);
        p.drawRoundedRect(rect, 6, 6);
    }
    QFont f = p.font();
    f.setPixelSize(pixelSize);
    p.setFont(f);
    p.setPen(QColor(QStringLiteral("#333333")));
    p.drawText(rect, Qt::AlignCenter, text);
}

void drawClassify(QPainter& p, const Template& t)
{
    QSvgRenderer material(resourcePath(t, QStringLiteral("Material")));
    QSvgRenderer container(resourcePath(t, QStringLiteral("Container")));
    const QDomElement classes = t.config.firstChildElement(QStringLiteral("Classifies"));
    QStringList names;
    QStringList items;
    for (QDomElement c = classes.firstChildElement(QStringLiteral("Classify")); !c.isNull();
         c = c.nextSiblingElement(QStringLiteral("Classify"))) {
        names << childText(c, QStringLiteral("Name"));
        const QDomElement list = c.firstChildElement(QStringLiteral("Items"));
        for (QDomElement i = list.firstChildElement(QStringLiteral("Item")); !i.isNull();
             i = i.nextSiblingElement(QStringLiteral("Item")))
            items << childText(i, QStringLiteral("Name"));
    }
    for (int i = 0; i < items.size() && i < 6; ++i)
        card(p, material, QRectF(14 + (i % 6) * 50, 18, 44, 20), items.at(i), 10);
    for (int i = 0; i < names.size() && i < 2; ++i)
        card(p, container, QRectF(20 + i * 150, 70, 130, 72), names.at(i), 14);
}

void drawGapFilling(QPainter& p, const Template& t)
{
    QSvgRenderer material(resourcePath(t, QStringLiteral("Material")));
    const QDomElement gaps = t.config.firstChildElement(QStringLiteral("GapFillings"));
    QFont f = p.font();
    f.setPixelSize(13);
    p.setFont(f);
    qreal x = 16;
    qreal y = 30;
    QStringList distracters;
    QStringList answers;
    for (QDomElement e = gaps.firstChildElement(QStringLiteral("GapFilling")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("GapFilling"))) {
        const QString name = childText(e, QStringLiteral("Name"));
        if (childText(e, QStringLiteral("IsDistracter")) == QLatin1String("true")) {
            distracters << name;
        } else if (childText(e, QStringLiteral("IsEnter")) == QLatin1String("true")) {
            x = 16;
            y += 30;
        } else if (childText(e, QStringLiteral("IsContainer")) == QLatin1String("true")) {
            answers << name;
            p.setPen(QPen(QColor(QStringLiteral("#666666")), 1.5));
            p.drawLine(QPointF(x + 2, y + 4), QPointF(x + 40, y + 4));
            x += 44;
        } else {
            p.setPen(QColor(QStringLiteral("#333333")));
            p.setFont(f);
            for (const QChar c : name) {
                const qreal w = p.fontMetrics().horizontalAdvance(c);
                if (x + w > Width - 16) {
                    x = 16;
                    y += 30;
                }
                p.drawText(QPointF(x, y), QString(c));
                x += w;
            }
        }
        if (x > Width - 56) {
            x = 16;
            y += 30;
        }
    }
    const QStringList cards = answers + distracters;
    for (int i = 0; i < cards.size() && i < 5; ++i)
        card(p, material, QRectF(16 + i * 60, 124, 54, 24), cards.at(i), 11);
}

void drawTextMatch(QPainter& p, const Template& t)
{
    QSvgRenderer material(resourcePath(t, QStringLiteral("Material")));
    QSvgRenderer container(resourcePath(t, QStringLiteral("Container")));
    const QDomElement matches = t.config.firstChildElement(QStringLiteral("TextMatchs"));
    int left = 0;
    int right = 0;
    for (QDomElement e = matches.firstChildElement(QStringLiteral("TextMatch")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("TextMatch"))) {
        const QDomElement m = e.firstChildElement(QStringLiteral("Material"));
        if (left < 5)
            card(p, material, QRectF(30, 14 + left * 32, 100, 28), childText(m, QStringLiteral("Name")), 12);
        ++left;
        const QDomElement c = e.firstChildElement(QStringLiteral("Container"));
        if (!c.isNull() && right < 5) {
            card(p, container, QRectF(190, 14 + right * 32, 100, 28), childText(c, QStringLiteral("Name")), 12);
            ++right;
        }
    }
}

bool draw(const QString& root, const QString& kind, const QString& id, QTextStream& err)
{
    Template t;
    t.folder = root + QLatin1Char('/') + kind + QLatin1Char('/') + id;
    QFile file(t.folder + QLatin1Char('/') + id + QStringLiteral(".xml"));
    if (!file.open(QIODevice::ReadOnly) || !t.doc.setContent(file.readAll())) {
        err << "template not readable: " << file.fileName() << '\n';
        return false;
    }
    t.setting = t.doc.documentElement().firstChildElement(QStringLiteral("ActivitySetting"));
    t.config = t.doc.documentElement()
                   .firstChildElement(QStringLiteral("ActivityConfig"))
                   .firstChildElement(QStringLiteral("Config"));
    QImage image(Width, Height, QImage::Format_ARGB32);
    image.fill(backgroundColor(t));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (kind == QLatin1String("Classify"))
        drawClassify(p, t);
    else if (kind == QLatin1String("GapFilling"))
        drawGapFilling(p, t);
    else if (kind == QLatin1String("TextMatch"))
        drawTextMatch(p, t);
    p.end();
    if (!image.save(t.folder + QStringLiteral("/tumb.png"))) {
        err << "thumbnail not written: " << t.folder << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc < 2) {
        err << "usage: LmActivities_thumb_gen <activity folder>\n";
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    QFile infos(root + QStringLiteral("/infos.xml"));
    QDomDocument doc;
    if (!infos.open(QIODevice::ReadOnly) || !doc.setContent(infos.readAll())) {
        err << "infos.xml not readable in " << root << '\n';
        return 1;
    }
    int failures = 0;
    for (QDomElement item = doc.documentElement().firstChildElement(QStringLiteral("Item")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("Item"))) {
        const QString kind = childText(item, QStringLiteral("Type"));
        const QDomElement thumbs = item.firstChildElement(QStringLiteral("Thumbs"));
        for (QDomElement thumb = thumbs.firstChildElement(QStringLiteral("Thumb")); !thumb.isNull();
             thumb = thumb.nextSiblingElement(QStringLiteral("Thumb"))) {
            if (!draw(root, kind, childText(thumb, QStringLiteral("Id")), err))
                ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
