// report.h: the report engine: templates in the program's own JSON format, report variables, objects added in code,
// prepared pages as display lists, and the one painter that the preview, the printer and the PDF export share.
// Units are 96-dpi pixels with y down the page; fonts are in points.
#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace platform {

// Report units per millimetre (96 dpi).
inline constexpr double reportUnitsPerMm = 96.0 / 25.4;

enum class ReportObjectKind { Text, Line, Rectangle, Ellipse, Picture, CheckBox };
enum class ReportPenStyle { Solid, Dot, Dash };
// The pages of a report page an object prints on: the first (the only one, unless a growing text goes on to
// following pages), every one, or only the following ones.
enum class ReportPages { First, All, Following };

// The smallest font a text shrinks to when it does not fit its box, in points; at it, it wraps within its box, and
// what still does not fit is cut.
inline constexpr double reportMinimumFontSize = 7.0;

struct ReportFont {
    QString family = QStringLiteral("Arial Narrow");
    double size = 11.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const ReportFont&) const = default;
};

// Sides of a frame and its pen (width in units).
struct ReportFrame {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 1.0;
    bool any() const { return left || top || right || bottom; }
    bool operator==(const ReportFrame&) const = default;
};

// The head at a line's second end: length along the line, width across it, filled when solid.
struct ReportArrow {
    bool end = false;
    double length = 0.0;
    double width = 0.0;
    bool solid = false;
    bool operator==(const ReportArrow&) const = default;
};

// One object of a band or of a prepared page. A line joins (rect.left, rect.top) and (rect.left + rect.width,
// rect.top + rect.height); its width and height may be negative.
struct ReportObject {
    ReportObjectKind kind = ReportObjectKind::Text;
    QString name;
    QRectF rect;
    // Text: its text, font, alignment (Qt::Alignment flags), wrapping; texts added in code are never expanded.
    QString text;
    ReportFont font;
    int align = 0x0001 | 0x0020; // Qt::AlignLeft | Qt::AlignTop
    bool wordWrap = false;
    bool pageNumbers = false; // "[Page#]" and "[TotalPages#]" are filled in when the page is painted
    bool literal = false;     // added in code: no "[name]" is replaced in it; runs on to the right when it must
    QMarginsF padding = QMarginsF(2.0, 1.0, 2.0, 1.0); // between the rect and the text
    // A growing text wraps, its rect grows down to the page's bottom margin, and what is left goes on to following
    // pages, at continueTop (band units) there.
    bool grow = false;
    double continueTop = 0.0;
    ReportPages pages = ReportPages::First;
    // Set when the page is prepared: the text laid out in lines of lineHeight units at font.size, which may be
    // smaller than designed so that the text fits its box; a text that does not fit even so ends in "...". Only a
    // growing text leaves its box, downwards.
    QStringList lines;
    double lineHeight = 0.0;
    // Outline of lines, rectangles and ellipses; frame of texts and check boxes.
    ReportFrame frame;
    double penWidth = 1.0;
    ReportPenStyle penStyle = ReportPenStyle::Solid;
    QColor color = QColor(0, 0, 0);
    QColor fill; // invalid: no fill
    ReportArrow arrow;
    bool checked = false;
    QImage picture;
};

// A band: objects placed relative to its top-left corner, which lies at (left, top) from the page's margins.
struct ReportBand {
    QString name;
    QPointF origin;
    std::vector<ReportObject> objects;
};

// A template: page size and margins in millimetres, the declared variables with their default values, the bands.
struct ReportTemplate {
    QSizeF pageMm = QSizeF(210.0, 297.0);
    QMarginsF marginsMm = QMarginsF(10.0, 10.0, 10.0, 10.0);
    std::map<QString, QString> variables;
    std::vector<ReportBand> bands;

    // A blank A4 page with 10 mm margins and the band "MasterData1" at the top-left margin.
    static ReportTemplate empty();
    // The template read from the JSON text; nothing (false) when it is not a template of this format.
    static bool fromJson(const QByteArray& json, const QString& folder, ReportTemplate& out, QString* error = nullptr);
};

// A prepared page: its size in units and its objects in page units, in painting order.
struct PreparedPage {
    QString templateName; // file name of the template it was prepared from; empty for the empty template
    QSizeF size;
    std::vector<ReportObject> objects;
};

// The report object of the program: one loaded template, its variables and added objects, and the pages
// prepared so far.
class Report {
  public:
    Report();

    // Loads a template file, replacing the design, the variables and the added objects; the prepared pages stay.
    // A missing, unreadable or foreign file gives the empty template; the result says whether the file was read.
    bool loadTemplate(const QString& path);
    void loadTemplate(ReportTemplate design);
    const ReportTemplate& design() const { return mDesign; }

    // Sets a variable to a text; the text is printed as it stands.
    void setVariable(const QString& name, const QString& value);
    // The value of a variable set in code or declared by the template; empty when neither.
    QString variable(const QString& name) const;
    // The variables set in code since the template was loaded.
    const std::map<QString, QString>& variablesSet() const { return mVariables; }

    // Adds an object in band coordinates to the named band; false (and nothing added) when the template has no
    // such band. The object's text is printed literally.
    bool add(const QString& band, ReportObject object);

    // Prepares one page from the template: template texts get their "[name]" variables (one pass; a name that is
    // neither declared nor set stays as written), every object is moved to page units and every text laid out in
    // its own box: a text wider than its box shrinks down to reportMinimumFontSize, then wraps within the box's
    // height, and only then is cut with "..." at its end; a text added in code first runs on to the right, up to the
    // next added object on its row, the edge of the template's frame it starts in or the right margin; a growing
    // text wraps, grows and goes on to as many following pages as it needs. With clear, the pages prepared before
    // are dropped first.
    void prepare(bool clear);
    void clearPages() { mPages.clear(); }
    const std::vector<PreparedPage>& pages() const { return mPages; }

  private:
    ReportTemplate mDesign;
    QString mTemplateName;
    std::map<QString, QString> mVariables;
    std::vector<PreparedPage> mPages;
};

// Width in report units of one line of text in the font, as the report lays it out.
double reportTextWidth(const QString& text, const ReportFont& font);

// Replaces every "[name]" whose name the lookup knows (returns true) by its value, in one pass from left to right;
// a replaced value is never scanned again.
QString expandReportVariables(const QString& text, const std::map<QString, QString>& declared,
                              const std::map<QString, QString>& set);

// Paints a prepared page with the painter's origin at the page's top-left corner; scale is device pixels per
// report unit. Page numbers are 1-based.
void paintReportPage(QPainter& painter, const PreparedPage& page, double scale, int pageNumber, int pageCount);

// Paints pages first..last (0-based, inclusive) on a paged device (a printer or a PDF writer), one device page each,
// full page without margins; with paper, every page goes on that paper instead, scaled to fit inside its margins
// and centred. False when the painter could not start on the device.
bool paintReportPages(QPagedPaintDevice& device, const std::vector<PreparedPage>& pages, int first, int last,
                      const std::optional<QPageLayout>& paper = std::nullopt);

// Writes the pages as a PDF file (title "Raport", creator "TELBRA"), replacing the file only when the whole
// document was written. False on failure.
bool writeReportPdf(const std::vector<PreparedPage>& pages, const QString& path);

} // namespace platform
