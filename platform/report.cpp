// report.cpp: the report engine: template reading, variables, preparing pages and painting them on any device.
#include "platform/report.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>
#include <QtMath>

namespace platform {

namespace {

const QString masterBand = QStringLiteral("MasterData1");
constexpr qint64 maxTemplateBytes = qint64(16) << 20;

// ---- template reading ----

bool readColour(const QJsonValue& v, QColor& out)
{
    if (!v.isString()) {
        return false;
    }
    const QColor c = QColor::fromString(v.toString());
    if (!c.isValid()) {
        return false;
    }
    out = c;
    return true;
}

ReportPenStyle readStyle(const QJsonValue& v)
{
    const QString s = v.toString();
    if (s == QLatin1String("dot")) {
        return ReportPenStyle::Dot;
    }
    if (s == QLatin1String("dash")) {
        return ReportPenStyle::Dash;
    }
    return ReportPenStyle::Solid;
}

int readAlignment(const QJsonObject& o)
{
    int h = Qt::AlignLeft;
    const QString a = o.value(QStringLiteral("align")).toString();
    if (a == QLatin1String("center")) {
        h = Qt::AlignHCenter;
    } else if (a == QLatin1String("right")) {
        h = Qt::AlignRight;
    }
    int v = Qt::AlignTop;
    const QString va = o.value(QStringLiteral("valign")).toString();
    if (va == QLatin1String("center")) {
        v = Qt::AlignVCenter;
    } else if (va == QLatin1String("bottom")) {
        v = Qt::AlignBottom;
    }
    return h | v;
}

bool readObject(const QJsonObject& o, const QString& folder, ReportObject& out, QString& error)
{
    static const std::map<QString, ReportObjectKind> kinds = {
        {QStringLiteral("text"), ReportObjectKind::Text},
        {QStringLiteral("line"), ReportObjectKind::Line},
        {QStringLiteral("rect"), ReportObjectKind::Rectangle},
        {QStringLiteral("ellipse"), ReportObjectKind::Ellipse},
        {QStringLiteral("picture"), ReportObjectKind::Picture},
        {QStringLiteral("checkbox"), ReportObjectKind::CheckBox},
    };
    const auto kind = kinds.find(o.value(QStringLiteral("type")).toString());
    if (kind == kinds.end()) {
        error = QStringLiteral("unknown object type \"%1\"").arg(o.value(QStringLiteral("type")).toString());
        return false;
    }
    ReportObject r;
    r.kind = kind->second;
    r.name = o.value(QStringLiteral("name")).toString();
    if (o.contains(QStringLiteral("x1"))) {
        const double x1 = o.value(QStringLiteral("x1")).toDouble();
        const double y1 = o.value(QStringLiteral("y1")).toDouble();
        r.rect = QRectF(x1, y1, o.value(QStringLiteral("x2")).toDouble() - x1,
                        o.value(QStringLiteral("y2")).toDouble() - y1);
    } else {
        r.rect = QRectF(o.value(QStringLiteral("x")).toDouble(), o.value(QStringLiteral("y")).toDouble(),
                        o.value(QStringLiteral("w")).toDouble(), o.value(QStringLiteral("h")).toDouble());
    }
    for (double v : {r.rect.x(), r.rect.y(), r.rect.width(), r.rect.height()}) {
        if (!std::isfinite(v) || std::abs(v) > 1e6) {
            error = QStringLiteral("object position out of range");
            return false;
        }
    }
    r.text = o.value(QStringLiteral("text")).toString();
    const QJsonObject font = o.value(QStringLiteral("font")).toObject();
    if (font.contains(QStringLiteral("family"))) {
        r.font.family = font.value(QStringLiteral("family")).toString();
    }
    if (font.contains(QStringLiteral("size"))) {
        r.font.size = std::clamp(font.value(QStringLiteral("size")).toDouble(), 1.0, 200.0);
    }
    r.font.bold = font.value(QStringLiteral("bold")).toBool();
    r.font.italic = font.value(QStringLiteral("italic")).toBool();
    r.font.underline = font.value(QStringLiteral("underline")).toBool();
    r.align = readAlignment(o);
    r.wordWrap = o.value(QStringLiteral("wrap")).toBool();
    r.pageNumbers = o.value(QStringLiteral("pageNumbers")).toBool();
    r.grow = o.value(QStringLiteral("grow")).toBool();
    r.continueTop = std::clamp(o.value(QStringLiteral("continueTop")).toDouble(r.rect.y()), -1e6, 1e6);
    const QString pages = o.value(QStringLiteral("pages")).toString();
    if (pages == QLatin1String("all")) {
        r.pages = ReportPages::All;
    } else if (pages == QLatin1String("following")) {
        r.pages = ReportPages::Following;
    }
    const QJsonArray padding = o.value(QStringLiteral("padding")).toArray();
    if (padding.size() == 4) {
        r.padding =
            QMarginsF(std::clamp(padding[0].toDouble(), 0.0, 100.0), std::clamp(padding[1].toDouble(), 0.0, 100.0),
                      std::clamp(padding[2].toDouble(), 0.0, 100.0), std::clamp(padding[3].toDouble(), 0.0, 100.0));
    }
    const QString sides = o.value(QStringLiteral("frame")).toString();
    r.frame.left = sides.contains(u'l');
    r.frame.top = sides.contains(u't');
    r.frame.right = sides.contains(u'r');
    r.frame.bottom = sides.contains(u'b');
    r.frame.width = std::clamp(o.value(QStringLiteral("frameWidth")).toDouble(1.0), 0.0, 50.0);
    r.penWidth = std::clamp(o.value(QStringLiteral("width")).toDouble(1.0), 0.0, 50.0);
    r.penStyle = readStyle(o.value(QStringLiteral("style")));
    readColour(o.value(QStringLiteral("color")), r.color);
    readColour(o.value(QStringLiteral("fill")), r.fill);
    const QJsonObject arrow = o.value(QStringLiteral("arrow")).toObject();
    if (!arrow.isEmpty()) {
        r.arrow.end = true;
        r.arrow.length = arrow.value(QStringLiteral("length")).toDouble(10.0);
        r.arrow.width = arrow.value(QStringLiteral("width")).toDouble(8.0);
        r.arrow.solid = arrow.value(QStringLiteral("solid")).toBool(true);
    }
    r.checked = o.value(QStringLiteral("checked")).toBool();
    if (r.kind == ReportObjectKind::Picture) {
        // Pictures lie beside the template; a name with a folder in it is not looked up.
        const QString file = o.value(QStringLiteral("file")).toString();
        if (!file.isEmpty() && !file.contains(u'/') && !file.contains(u'\\') && file != QLatin1String("..")) {
            r.picture.load(folder + u'/' + file);
        }
    }
    out = std::move(r);
    return true;
}

// ---- text layout ----

// Texts are laid out at 96 dpi, in report units, with the font the painter uses; the painter then draws the lines
// as laid out, so the screen, the printer and the PDF break them alike.
const QImage& layoutDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(96.0 / 0.0254));
        image.setDotsPerMeterY(qRound(96.0 / 0.0254));
        return image;
    }();
    return device;
}

QFont qtFont(const ReportFont& f, double pointSize)
{
    QFont font(f.family);
    font.setPointSizeF(pointSize);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Widths are taken a little larger than measured, so that rounding on another device never makes a line longer
// than its box.
double safeWidth(double measured)
{
    return measured * 1.01 + 0.5;
}

struct TextLines {
    QStringList lines;
    double widest = 0.0;
};

// The text broken into lines no wider than width; a word longer than a line is broken only when anywhere is set
// (otherwise it stands out, and widest tells).
TextLines breakLines(const QString& text, const QFont& font, double width, bool anywhere)
{
    TextLines out;
    const QFontMetricsF metrics(font, &layoutDevice());
    if (!text.contains(u'\n')) {
        const double w = safeWidth(metrics.horizontalAdvance(text));
        if (w <= width) {
            out.lines.append(text);
            out.widest = w;
            return out;
        }
    }
    QTextOption option;
    option.setWrapMode(anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    const double room = std::max(1.0, (width - 0.5) / 1.01);
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font, const_cast<QImage*>(&layoutDevice()));
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace()) {
                piece.chop(1);
            }
            out.lines.append(piece);
            out.widest = std::max(out.widest, safeWidth(metrics.horizontalAdvance(piece)));
        }
        layout.endLayout();
    }
    return out;
}

double lineHeightOf(const QFont& font)
{
    return QFontMetricsF(font, &layoutDevice()).lineSpacing();
}

// A line cut so that it ends in "..." within the width.
QString cutLine(QString line, const QFont& font, double width)
{
    const QString dots = QStringLiteral("...");
    const QFontMetricsF metrics(font, &layoutDevice());
    while (!line.isEmpty() && safeWidth(metrics.horizontalAdvance(line + dots)) > width) {
        line.chop(line.size() > 1 && line.back().isLowSurrogate() ? 2 : 1);
    }
    while (!line.isEmpty() && line.back().isSpace()) {
        line.chop(1);
    }
    return line + dots;
}

// Lays the text out in its box of width x height (inside the padding): at the designed size when it fits, else at
// the largest size down to the minimum at which it fits, else wrapped at the minimum size in as many lines as the
// box's whole height holds (its padding above and below given up), the last of them cut with "...". The box never
// grows: a text stays in its cell.
void fitText(ReportObject& o, double width, double height)
{
    const double designed = o.font.size;
    const double smallest = std::min(designed, reportMinimumFontSize);
    const bool wraps = o.wordWrap || o.text.contains(u'\n');
    for (double size = designed;; size = std::max(smallest, size - 0.5)) {
        const QFont font = qtFont(o.font, size);
        const double lh = lineHeightOf(font);
        TextLines t;
        bool fits = false;
        if (wraps) {
            t = breakLines(o.text, font, width, false);
            fits = t.widest <= width && t.lines.size() * lh <= height + 0.5;
        } else {
            t.lines = QStringList{o.text};
            fits = safeWidth(QFontMetricsF(font, &layoutDevice()).horizontalAdvance(o.text)) <= width;
        }
        if (fits || size <= smallest) {
            if (!fits) {
                t = breakLines(o.text, font, width, true);
                const qsizetype room =
                    std::max<qsizetype>(1, static_cast<qsizetype>(std::floor(o.rect.height() / lh + 1e-6)));
                if (t.lines.size() > room) {
                    t.lines.resize(room);
                    t.lines.back() = cutLine(t.lines.back(), font, width);
                }
            }
            o.font.size = size;
            o.lines = std::move(t.lines);
            o.lineHeight = lh;
            break;
        }
    }
}

// The room of a text added in code: from its left edge to the next added object on its row, the right edge of the
// template's frame it starts in, or the right margin.
double runOnWidth(const ReportObject& o, const std::vector<ReportObject>& objects, double rightMargin)
{
    constexpr double gap = 4.0;
    const QRectF r = o.rect.normalized();
    double limit = rightMargin;
    for (const ReportObject& other : objects) {
        if (&other == &o) {
            continue;
        }
        const QRectF n = other.rect.normalized();
        if (other.literal) {
            const double overlap = std::min(r.bottom(), n.bottom()) - std::max(r.top(), n.top());
            if (overlap > 4.0 && n.left() > r.left() + 1.0) {
                limit = std::min(limit, n.left() - gap);
            }
        } else if (other.kind == ReportObjectKind::Rectangle && n.contains(r.topLeft()) && n.right() > r.left()) {
            limit = std::min(limit, n.right() - gap);
        }
    }
    return limit - r.left();
}

} // namespace

double reportTextWidth(const QString& text, const ReportFont& font)
{
    return safeWidth(QFontMetricsF(qtFont(font, font.size), &layoutDevice()).horizontalAdvance(text));
}

namespace {

void layOutTexts(PreparedPage& page, double rightMargin)
{
    for (ReportObject& o : page.objects) {
        if (o.kind != ReportObjectKind::Text || o.pageNumbers || o.text.isEmpty()) {
            continue;
        }
        o.rect = o.rect.normalized();
        const double padX = o.padding.left() + o.padding.right();
        const double padY = o.padding.top() + o.padding.bottom();
        if (o.grow) {
            const QFont font = qtFont(o.font, o.font.size);
            o.lines = breakLines(o.text, font, o.rect.width() - padX, true).lines;
            o.lineHeight = lineHeightOf(font);
            continue;
        }
        double width = o.rect.width() - padX;
        if (o.literal) {
            // A text added in code never prints over an added object on its row, out of the frame it starts in or
            // into the margin; one that does not fit its box runs on to the right as far as that, and what still does
            // not fit shrinks there, and is cut.
            const double room = std::max(1.0, runOnWidth(o, page.objects, rightMargin) - padX);
            if (reportTextWidth(o.text, o.font) > std::min(width, room)) {
                width = room;
                o.rect.setWidth(width + padX);
            }
        }
        fitText(o, width, o.rect.height() - padY);
    }
}

// ---- painting ----

Qt::PenStyle qtStyle(ReportPenStyle s)
{
    switch (s) {
    case ReportPenStyle::Dot:
        return Qt::DotLine;
    case ReportPenStyle::Dash:
        return Qt::DashLine;
    case ReportPenStyle::Solid:
        break;
    }
    return Qt::SolidLine;
}

QPen objectPen(const ReportObject& o, double width)
{
    QPen pen(o.color, width, qtStyle(o.penStyle), Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

void paintFrame(QPainter& p, const QRectF& r, const ReportFrame& f, const QColor& colour)
{
    if (!f.any() || f.width <= 0) {
        return;
    }
    p.setPen(QPen(colour, f.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    if (f.top) {
        p.drawLine(r.topLeft(), r.topRight());
    }
    if (f.bottom) {
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    if (f.left) {
        p.drawLine(r.topLeft(), r.bottomLeft());
    }
    if (f.right) {
        p.drawLine(r.topRight(), r.bottomRight());
    }
}

void paintText(QPainter& p, const ReportObject& o, int pageNumber, int pageCount)
{
    const QRectF r = o.rect.normalized();
    if (o.fill.isValid()) {
        p.fillRect(r, o.fill);
    }
    QString text = o.text;
    if (o.pageNumbers) {
        text.replace(QLatin1String("[Page#]"), QString::number(pageNumber));
        text.replace(QLatin1String("[TotalPages#]"), QString::number(pageCount));
    }
    if (!text.isEmpty()) {
        // The painter is scaled to report units already, so the point size is taken at 96 dpi of those units:
        // a font sized for the device's own resolution would be scaled twice.
        const int deviceDpi = p.device() ? p.device()->logicalDpiY() : 96;
        p.setFont(qtFont(o.font, o.font.size * 96.0 / (deviceDpi > 0 ? deviceDpi : 96)));
        p.setPen(o.color);
        const QRectF inner = r.marginsRemoved(o.padding);
        // Nothing is clipped: what the text layer of a PDF holds is what the page shows.
        const int horizontal = o.align & Qt::AlignHorizontal_Mask;
        if (o.lines.isEmpty()) {
            p.drawText(inner, o.align | Qt::TextDontClip | (o.wordWrap ? Qt::TextWordWrap : 0), text);
        } else {
            const double block = o.lines.size() * o.lineHeight;
            // Lines that need more than the room inside the padding take the box's whole height.
            const QRectF room =
                block > inner.height() ? QRectF(inner.left(), r.top(), inner.width(), r.height()) : inner;
            double y = room.top();
            if (o.align & Qt::AlignBottom) {
                y = room.bottom() - block;
            } else if (o.align & Qt::AlignVCenter) {
                y = room.top() + (room.height() - block) / 2;
            }
            for (const QString& line : o.lines) {
                p.drawText(QRectF(inner.left(), y, inner.width(), o.lineHeight),
                           horizontal | Qt::AlignVCenter | Qt::TextDontClip, line);
                y += o.lineHeight;
            }
        }
    }
    paintFrame(p, r, o.frame, o.color);
}

void paintLine(QPainter& p, const ReportObject& o)
{
    const QPointF a = o.rect.topLeft();
    const QPointF b(o.rect.left() + o.rect.width(), o.rect.top() + o.rect.height());
    if (o.penWidth > 0) {
        p.setPen(objectPen(o, o.penWidth));
        p.setBrush(Qt::NoBrush);
        QPointF end = b;
        const double len = QLineF(a, b).length();
        if (o.arrow.end && o.arrow.solid && len > 0) {
            // The shaft stops where the solid head begins, so that a thick pen does not poke out of its tip.
            const double cut = std::min(o.arrow.length, len);
            end = b + (a - b) * (cut / len);
        }
        p.drawLine(a, end);
    }
    if (o.arrow.end) {
        const QLineF line(a, b);
        const double len = line.length();
        if (len > 0) {
            const QPointF dir = (b - a) / len;
            const QPointF normal(-dir.y(), dir.x());
            const QPointF base = b - dir * o.arrow.length;
            const QPointF head[3] = {b, base + normal * (o.arrow.width / 2), base - normal * (o.arrow.width / 2)};
            if (o.arrow.solid) {
                p.setPen(Qt::NoPen);
                p.setBrush(o.color);
                p.drawPolygon(head, 3);
            } else {
                p.setPen(objectPen(o, std::max(1.0, o.penWidth)));
                p.drawLine(head[1], b);
                p.drawLine(head[2], b);
            }
        }
    }
}

void paintCheckBox(QPainter& p, const ReportObject& o)
{
    const QRectF r = o.rect.normalized();
    if (o.fill.isValid()) {
        p.fillRect(r, o.fill);
    }
    paintFrame(p, r, o.frame, o.color);
    if (o.checked) {
        QPen pen(o.color, std::max(1.5, r.width() / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QPointF tick[3] = {QPointF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.52),
                                 QPointF(r.left() + r.width() * 0.42, r.top() + r.height() * 0.78),
                                 QPointF(r.left() + r.width() * 0.84, r.top() + r.height() * 0.2)};
        p.drawPolyline(tick, 3);
    }
}

void paintObject(QPainter& p, const ReportObject& o, int pageNumber, int pageCount)
{
    switch (o.kind) {
    case ReportObjectKind::Text:
        paintText(p, o, pageNumber, pageCount);
        break;
    case ReportObjectKind::Line:
        paintLine(p, o);
        break;
    case ReportObjectKind::Rectangle:
        p.setPen(o.penWidth > 0 ? objectPen(o, o.penWidth) : QPen(Qt::NoPen));
        p.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
        p.drawRect(o.rect.normalized());
        break;
    case ReportObjectKind::Ellipse:
        p.setPen(o.penWidth > 0 ? objectPen(o, o.penWidth) : QPen(Qt::NoPen));
        p.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
        p.drawEllipse(o.rect.normalized());
        break;
    case ReportObjectKind::Picture:
        if (!o.picture.isNull()) {
            const QRectF r = o.rect.normalized();
            QSizeF s = QSizeF(o.picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s), o.picture);
        }
        break;
    case ReportObjectKind::CheckBox:
        paintCheckBox(p, o);
        break;
    }
}

} // namespace

// ---- templates ----

ReportTemplate ReportTemplate::empty()
{
    ReportTemplate t;
    t.bands.push_back({masterBand, QPointF(0, 0), {}});
    return t;
}

bool ReportTemplate::fromJson(const QByteArray& json, const QString& folder, ReportTemplate& out, QString* error)
{
    QString why;
    auto fail = [&](const QString& text) {
        if (error) {
            *error = text;
        }
        return false;
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (doc.isNull() || !doc.isObject()) {
        return fail(QStringLiteral("not a JSON object: ") + parseError.errorString());
    }
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String("kwt-raport") ||
        root.value(QStringLiteral("version")).toInt() != 1) {
        return fail(QStringLiteral("not a KWT report template"));
    }
    ReportTemplate t;
    const QJsonObject page = root.value(QStringLiteral("page")).toObject();
    const double w = page.value(QStringLiteral("width")).toDouble(210.0);
    const double h = page.value(QStringLiteral("height")).toDouble(297.0);
    if (!(w >= 10 && w <= 2000 && h >= 10 && h <= 2000)) {
        return fail(QStringLiteral("page size out of range"));
    }
    t.pageMm = QSizeF(w, h);
    const QJsonArray margins = page.value(QStringLiteral("margins")).toArray();
    if (margins.size() == 4) {
        t.marginsMm =
            QMarginsF(margins[0].toDouble(), margins[1].toDouble(), margins[2].toDouble(), margins[3].toDouble());
    }
    const QJsonObject variables = root.value(QStringLiteral("variables")).toObject();
    for (auto it = variables.begin(); it != variables.end(); ++it) {
        t.variables[it.key()] = it.value().toString();
    }
    for (const QJsonValue& b : root.value(QStringLiteral("bands")).toArray()) {
        const QJsonObject band = b.toObject();
        ReportBand rb;
        rb.name = band.value(QStringLiteral("name")).toString();
        rb.origin =
            QPointF(band.value(QStringLiteral("left")).toDouble(), band.value(QStringLiteral("top")).toDouble());
        for (const QJsonValue& o : band.value(QStringLiteral("objects")).toArray()) {
            ReportObject object;
            if (!readObject(o.toObject(), folder, object, why)) {
                return fail(rb.name + QStringLiteral(": ") + why);
            }
            rb.objects.push_back(std::move(object));
        }
        t.bands.push_back(std::move(rb));
    }
    out = std::move(t);
    return true;
}

// ---- the report object ----

Report::Report() : mDesign(ReportTemplate::empty()) {}

bool Report::loadTemplate(const QString& path)
{
    const QFileInfo info(path);
    QFile file(path);
    ReportTemplate design;
    bool read = false;
    if (info.isFile() && info.size() <= maxTemplateBytes && file.open(QIODevice::ReadOnly)) {
        read = ReportTemplate::fromJson(file.readAll(), info.absolutePath(), design);
    }
    loadTemplate(read ? std::move(design) : ReportTemplate::empty());
    mTemplateName = read ? info.fileName() : QString();
    return read;
}

void Report::loadTemplate(ReportTemplate design)
{
    mDesign = std::move(design);
    mTemplateName.clear();
    mVariables.clear();
}

void Report::setVariable(const QString& name, const QString& value)
{
    mVariables[name] = value;
}

QString Report::variable(const QString& name) const
{
    if (const auto it = mVariables.find(name); it != mVariables.end()) {
        return it->second;
    }
    if (const auto it = mDesign.variables.find(name); it != mDesign.variables.end()) {
        return it->second;
    }
    return QString();
}

bool Report::add(const QString& band, ReportObject object)
{
    for (ReportBand& b : mDesign.bands) {
        if (b.name == band) {
            object.literal = true;
            b.objects.push_back(std::move(object));
            return true;
        }
    }
    return false;
}

QString expandReportVariables(const QString& text, const std::map<QString, QString>& declared,
                              const std::map<QString, QString>& set)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'[', i);
        if (open < 0) {
            out.append(QStringView(text).mid(i));
            break;
        }
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0) {
            out.append(QStringView(text).mid(i));
            break;
        }
        out.append(QStringView(text).mid(i, open - i));
        const QString name = text.mid(open + 1, close - open - 1);
        if (const auto s = set.find(name); s != set.end()) {
            out.append(s->second);
            i = close + 1;
        } else if (const auto d = declared.find(name); d != declared.end()) {
            out.append(d->second);
            i = close + 1;
        } else {
            // Not a variable: the bracket stays and the scan goes on after it, so "[[a]]" still finds "[a]".
            out.append(u'[');
            i = open + 1;
        }
    }
    return out;
}

void Report::prepare(bool clear)
{
    if (clear) {
        mPages.clear();
    }
    const QSizeF size = mDesign.pageMm * reportUnitsPerMm;
    const double rightMargin = size.width() - mDesign.marginsMm.right() * reportUnitsPerMm;
    const double bottomMargin = size.height() - mDesign.marginsMm.bottom() * reportUnitsPerMm;
    const QPointF margin(mDesign.marginsMm.left() * reportUnitsPerMm, mDesign.marginsMm.top() * reportUnitsPerMm);
    auto place = [&](ReportObject o, QPointF origin) {
        o.rect.translate(origin);
        if (o.kind == ReportObjectKind::Text && !o.literal && !o.pageNumbers) {
            o.text = expandReportVariables(o.text, mDesign.variables, mVariables);
        }
        return o;
    };
    auto newPage = [&](bool following) {
        PreparedPage page;
        page.templateName = mTemplateName;
        page.size = size;
        for (const ReportBand& band : mDesign.bands) {
            for (const ReportObject& o : band.objects) {
                if (o.pages == ReportPages::All || (o.pages == ReportPages::Following) == following) {
                    page.objects.push_back(place(o, margin + band.origin));
                }
            }
        }
        layOutTexts(page, rightMargin);
        return page;
    };

    // A growing text keeps on its page the lines that fit above the bottom margin; the rest goes on.
    struct Rest {
        ReportObject object;
        QStringList lines;
    };
    std::vector<Rest> rest;
    auto cut = [&](ReportObject& o) {
        const double padY = o.padding.top() + o.padding.bottom();
        const double room = bottomMargin - o.rect.top() - padY;
        qsizetype keep = o.lines.size();
        if (keep * o.lineHeight > room) {
            keep = std::max<qsizetype>(0, static_cast<qsizetype>(std::floor(room / o.lineHeight + 1e-6)));
        }
        o.rect.setHeight(std::max(o.rect.height(), keep * o.lineHeight + padY));
        if (keep < o.lines.size()) {
            o.rect.setBottom(std::max(o.rect.bottom(), bottomMargin));
            rest.push_back({o, o.lines.mid(keep)});
            o.lines = o.lines.first(keep);
            o.text = o.lines.join(u' ');
        }
    };

    PreparedPage first = newPage(false);
    for (ReportObject& o : first.objects) {
        if (o.grow && o.kind == ReportObjectKind::Text) {
            cut(o);
        }
    }
    mPages.push_back(std::move(first));
    while (!rest.empty()) {
        PreparedPage page = newPage(true);
        std::vector<Rest> going = std::move(rest);
        rest.clear();
        for (Rest& r : going) {
            ReportObject o = std::move(r.object);
            const double padY = o.padding.top() + o.padding.bottom();
            o.rect.moveTop(margin.y() + o.continueTop);
            // At least one line a page, so that a text always comes to its end.
            o.rect.setHeight(std::max(o.lineHeight + padY, bottomMargin - o.rect.top()));
            const qsizetype keep = std::clamp<qsizetype>(
                static_cast<qsizetype>(std::floor((o.rect.height() - padY) / o.lineHeight + 1e-6)), 1, r.lines.size());
            o.lines = r.lines.first(keep);
            o.text = o.lines.join(u' ');
            if (keep < r.lines.size()) {
                rest.push_back({o, r.lines.mid(keep)});
            } else {
                o.rect.setHeight(std::min(o.rect.height(), keep * o.lineHeight + padY));
            }
            page.objects.push_back(std::move(o));
        }
        mPages.push_back(std::move(page));
    }
}

// ---- painting ----

void paintReportPage(QPainter& painter, const PreparedPage& page, double scale, int pageNumber, int pageCount)
{
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const ReportObject& o : page.objects) {
        paintObject(painter, o, pageNumber, pageCount);
    }
    painter.restore();
}

bool paintReportPages(QPagedPaintDevice& device, const std::vector<PreparedPage>& pages, int first, int last,
                      const std::optional<QPageLayout>& paper)
{
    const int count = static_cast<int>(pages.size());
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    auto layoutOf = [](const PreparedPage& page) {
        const QSizeF mm = page.size / reportUnitsPerMm;
        return QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                           mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    if (paper) {
        device.setPageLayout(*paper);
    } else if (first <= last) {
        device.setPageLayout(layoutOf(pages[static_cast<size_t>(first)]));
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const double dpi = device.logicalDpiX();
    for (int i = first; i <= last; ++i) {
        const PreparedPage& page = pages[static_cast<size_t>(i)];
        if (i > first) {
            if (!paper) {
                device.setPageLayout(layoutOf(page));
            }
            device.newPage();
        }
        if (paper) {
            // The painter's origin is the corner of the paper's paint area (a printer not in full-page mode).
            const QRectF area = device.pageLayout().paintRectPixels(static_cast<int>(dpi));
            const double scale = std::min(area.width() / page.size.width(), area.height() / page.size.height());
            painter.save();
            painter.translate((area.width() - page.size.width() * scale) / 2,
                              (area.height() - page.size.height() * scale) / 2);
            paintReportPage(painter, page, scale, i + 1, count);
            painter.restore();
        } else {
            paintReportPage(painter, page, dpi / 96.0, i + 1, count);
        }
    }
    return painter.end();
}

bool writeReportPdf(const std::vector<PreparedPage>& pages, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("Raport"));
        writer.setCreator(QStringLiteral("TELBRA"));
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        writer.setResolution(600);
        if (pages.empty()) {
            // A report without pages still makes a valid document: one blank A4 page.
            QPainter painter(&writer);
            if (!painter.isActive()) {
                return false;
            }
        } else if (!paintReportPages(writer, pages, 0, static_cast<int>(pages.size()) - 1)) {
            return false;
        }
    }
    return file.commit();
}

} // namespace platform
