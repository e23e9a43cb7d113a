// report.cpp: the report engine: template reading, variables, preparing pages and painting them on any device.
#include "platform/report.h"

#include <QFile>
#include <QFileInfo>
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
        QFont font(o.font.family);
        // The painter is scaled to report units already, so the point size is taken at 96 dpi of those units:
        // a font sized for the device's own resolution would be scaled twice.
        const int deviceDpi = p.device() ? p.device()->logicalDpiY() : 96;
        font.setPointSizeF(o.font.size * 96.0 / (deviceDpi > 0 ? deviceDpi : 96));
        font.setBold(o.font.bold);
        font.setItalic(o.font.italic);
        font.setUnderline(o.font.underline);
        font.setHintingPreference(QFont::PreferNoHinting);
        p.setFont(font);
        p.setPen(o.color);
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        const QRectF inner = r.adjusted(2.0, 1.0, -2.0, -1.0);
        int flags = o.align;
        if (o.wordWrap) {
            flags |= Qt::TextWordWrap;
        }
        p.drawText(inner, flags, text);
        p.restore();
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
    PreparedPage page;
    page.templateName = mTemplateName;
    page.size = mDesign.pageMm * reportUnitsPerMm;
    const QPointF margin(mDesign.marginsMm.left() * reportUnitsPerMm, mDesign.marginsMm.top() * reportUnitsPerMm);
    for (const ReportBand& band : mDesign.bands) {
        const QPointF origin = margin + band.origin;
        for (const ReportObject& o : band.objects) {
            ReportObject placed = o;
            placed.rect.translate(origin);
            if (placed.kind == ReportObjectKind::Text && !placed.literal && !placed.pageNumbers) {
                placed.text = expandReportVariables(placed.text, mDesign.variables, mVariables);
            }
            page.objects.push_back(std::move(placed));
        }
    }
    mPages.push_back(std::move(page));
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

bool paintReportPages(QPagedPaintDevice& device, const std::vector<PreparedPage>& pages, int first, int last)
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
    if (first <= last) {
        device.setPageLayout(layoutOf(pages[static_cast<size_t>(first)]));
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const double scale = device.logicalDpiX() / 96.0;
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            device.setPageLayout(layoutOf(pages[static_cast<size_t>(i)]));
            device.newPage();
        }
        paintReportPage(painter, pages[static_cast<size_t>(i)], scale, i + 1, count);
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
