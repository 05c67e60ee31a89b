// The filter page's preview. First the look of each filter of both sets as
// text (declarations and SVG filters, defaults, disabled filters, today's
// filter functions, the order of a chain, colours and texts of the value
// kept inside their declaration); then pictures of the page in a real
// browser on a real (Xvfb) display, checking what the sample's coloured
// blocks and white became. Every wait is for a condition, with a generous
// bound.

#include "tests/support/printqstring.h"

#include "wizards/filteremulation.h"

#include "tests/support/eventwait.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <cstdlib>
#include <functional>
#include <memory>

using namespace velmora;

namespace {

// ---------------------------------------------------------------- the look as text

struct LookCase {
    // The filter value as it would stand after "filter:" in a style; each table test parses it
    // with parseFilterChain.
    const char *value;
    QStringList expected; // fragments of the declarations or the SVG; none: the look is empty
    // Fragments that must not occur anywhere in the look. They are matched without regard to case,
    // so "red" also catches "RED".
    QStringList absent = {};
};

// The second set's prefix as a QString, so a filter name can be appended to it with +.
const QString kProgid = QString::fromLatin1(kProgidPrefix);

// One case or more per filter of both sets (the second set's with their
// "progid:" prefix), then chains and today's functions.
const QList<LookCase> &lookCases()
{
    // Built on the first call and returned by reference to both table tests. Several expectations
    // are derived from others. Opacity is a percent: 50 gives 0.5, and 100 gives no declaration.
    // An eight-digit colour carries its alpha first, so #80000000 gives 128/255 ≈ 0.502, and
    // #FF0000FF gives #0000ff; 4278190335 is 0xFF0000FF. Shadow's offsets are
    // Strength·sin(Direction) and −Strength·cos(Direction) with a blur of Strength/2, so
    // Direction=90, Strength=4 gives 4px 0px 2px. Matrix writes M11, M21, M12, M22, Dx, Dy.
    static const QList<LookCase> cases = {
        // The older names.
        {"blendTrans(Duration=2)", {}},
        {"revealtrans(duration=2, transition=3)", {}},
        {"Alpha(Opacity=50)", {"opacity: 0.5;"}, {"mask"}},
        {"alpha(opacity='50')", {"opacity: 0.5;"}},
        {"ALPHA(OPACITY=\"25\")", {"opacity: 0.25;"}},
        {"Alpha(Opacity=100)", {}},
        {"Alpha(Opacity=80, FinishOpacity=20, Style=1)",
         {"-webkit-mask-image: linear-gradient(to right, rgba(0, 0, 0, 0.8), rgba(0, 0, 0, 0.2));",
          "mask-image: linear-gradient(to right, rgba(0, 0, 0, 0.8), rgba(0, 0, 0, 0.2));"},
         {"opacity:"}},
        {"Alpha(Style=1, StartX=0, StartY=0, FinishX=0, FinishY=100)",
         {"linear-gradient(180deg, rgba(0, 0, 0, 1), rgba(0, 0, 0, 0))"}},
        {"Alpha(Opacity=90, FinishOpacity=10, Style=2)",
         {"-webkit-mask-image: radial-gradient(rgba(0, 0, 0, 0.9), rgba(0, 0, 0, 0.1));"}},
        {"Alpha(Style=3)", {"radial-gradient(rgba(0, 0, 0, 1), rgba(0, 0, 0, 0))"}},
        {"Blur(Strength=10)", {"filter: blur(5px);"}},
        {"Blur", {"filter: blur(2.5px);"}},
        {"Blur(Add=0, Direction=90, Strength=1)", {"filter: blur(1px);"}},
        {"Chroma(Color=#FF0000)",
         {"filter: url(#velmora-filter-1);", "<filter id=\"velmora-filter-1\"",
          "values=\"-1 0 0 0 1 0 -1 0 0 0 0 0 -1 0 0 0 0 0 0 1\"", "operator=\"in\""}},
        {"DropShadow(Color=#FF0000, OffX=2, OffY=3)", {"filter: drop-shadow(2px 3px 0 #ff0000);"}},
        {"DropShadow()", {"filter: drop-shadow(5px 5px 0 #404040);"}},
        {"DropShadow(Color=#80000000, OffX=-4, OffY='6')", {"drop-shadow(-4px 6px 0 rgba(0, 0, 0, 0.502))"}},
        {"FlipH", {"transform: scaleX(-1);"}},
        {"FlipV()", {"transform: scaleY(-1);"}},
        {"Glow(Color=red, Strength=4)", {"filter: drop-shadow(0 0 4px #ff0000);"}},
        {"Glow(Color=#00FF00)", {"filter: drop-shadow(0 0 5px #00ff00);"}},
        {"Gray", {"filter: grayscale(1);"}},
        {"gray()", {"filter: grayscale(1);"}},
        {"Invert", {"filter: invert(1);"}},
        {"Invert()", {"filter: invert(1);"}},
        {"Mask(Color=#FF0000)", {}},
        {"Shadow(Color=#0000FF, Direction=90, Strength=4)", {"filter: drop-shadow(4px 0px 2px #0000ff);"}},
        {"Shadow", {"filter: drop-shadow(-3.5355px 3.5355px 2.5px #000000);"}},
        {"Wave(Freq=2, Strength=5)",
         {"filter: url(#velmora-filter-1);", "<feTurbulence", "baseFrequency=\"0 0.05\"", "<feDisplacementMap",
          "scale=\"50\""}},
        {"Xray", {"filter: grayscale(1) invert(1);"}},

        // The "progid:" names.
        {"progid:DXImageTransform.Microsoft.Alpha(Opacity=30)", {"opacity: 0.3;"}},
        {"progid:DXImageTransform.Microsoft.Alpha(Enabled=0, Opacity=30)", {}},
        {"progid:DXImageTransform.Microsoft.Alpha(enabled='false', Opacity=30)", {}},
        {"progid:DXImageTransform.Microsoft.Alpha(Enabled=true, Opacity=30)", {"opacity: 0.3;"}},
        {"progid:DXImageTransform.Microsoft.AlphaImageLoader(src='pic.png', sizingMethod='scale')",
         {"background-image: url(\"pic.png\");", "background-size: 100% 100%;", "background-repeat: no-repeat;"}},
        {"progid:DXImageTransform.Microsoft.AlphaImageLoader(src='pic.png', sizingMethod='crop')",
         {"background-image: url(\"pic.png\");", "background-size: auto;"}},
        {"progid:DXImageTransform.Microsoft.AlphaImageLoader(sizingMethod='scale')", {}},
        {"progid:DXImageTransform.Microsoft.Barn(Duration=2, Motion='out', Orientation='vertical')", {}},
        {"progid:DXImageTransform.Microsoft.BasicImage(GrayScale=1)", {"filter: grayscale(1);"}},
        {"progid:DXImageTransform.Microsoft.BasicImage(grayscale='1', Enabled=0)", {}},
        {"progid:DXImageTransform.Microsoft.BasicImage(Invert=1)", {"filter: invert(1);"}},
        {"progid:DXImageTransform.Microsoft.BasicImage(XRay=1)", {"filter: grayscale(1) invert(1);"}},
        {"progid:DXImageTransform.Microsoft.BasicImage(Opacity=0.4)", {"opacity: 0.4;"}},
        {"progid:DXImageTransform.Microsoft.BasicImage(Rotation=2)", {"transform: rotate(180deg);"}},
        {"progid:DXImageTransform.Microsoft.BasicImage(Mirror=1)", {"transform: scaleX(-1);"}},
        // Rotated first, then mirrored: CSS applies the last function first.
        {"progid:DXImageTransform.Microsoft.BasicImage(Rotation=1, Mirror=1)",
         {"transform: scaleX(-1) rotate(90deg);"}},
        {"progid:DXImageTransform.Microsoft.BasicImage(GrayScale=0, Invert=0, Rotation=0, Mirror=0)", {}},
        {"progid:DXImageTransform.Microsoft.Blinds(Bands=10, Direction='up')", {}},
        {"progid:DXImageTransform.Microsoft.MotionBlur(Strength=6, Direction=90)", {"filter: blur(3px);"}},
        {"progid:DXImageTransform.Microsoft.MotionBlur(Strength=6, Enabled='0')", {}},
        {"progid:DXImageTransform.Microsoft.CheckerBoard(SquaresX=4)", {}},
        {"progid:DXImageTransform.Microsoft.Chroma(Color='#00FF00')",
         {"values=\"1 0 0 0 -0 0 1 0 0 -1 0 0 1 0 -0 0 0 0 0 1\"", "filter: url(#velmora-filter-1);"}},
        {"progid:DXImageTransform.Microsoft.Compositor(Function=2)", {}},
        {"progid:DXImageTransform.Microsoft.DropShadow(Color='#FF0000FF', OffX=1, OffY=1)",
         {"filter: drop-shadow(1px 1px 0 #0000ff);"}},
        {"progid:DXImageTransform.Microsoft.Emboss()",
         {"filter: url(#velmora-filter-1);", "kernelMatrix=\"-1 -1 0 -1 0 1 0 1 1\"", "bias=\"0.5\""}},
        {"progid:DXImageTransform.Microsoft.Engrave(Bias=0.2)",
         {"kernelMatrix=\"1 1 0 1 0 -1 0 -1 -1\"", "bias=\"0.6\""}},
        {"progid:DXImageTransform.Microsoft.Fade(Duration=1, Overlap=0.5)", {}},
        {"progid:DXImageTransform.Microsoft.Glow(Color='blue', Strength=3)", {"filter: drop-shadow(0 0 3px #0000ff);"}},
        {"progid:DXImageTransform.Microsoft.Gradient(startColorStr='#80FF0000', endColorStr='#FF0000FF', "
         "GradientType=1)",
         {"background-image: linear-gradient(to right, rgba(255, 0, 0, 0.502), #0000ff);"}},
        {"progid:DXImageTransform.Microsoft.Gradient(StartColor=0xFFFF0000, EndColor=4278190335)",
         {"background-image: linear-gradient(to bottom, #ff0000, #0000ff);"}},
        {"progid:DXImageTransform.Microsoft.gradient(startcolorstr=#FF0000, endcolorstr='#00FF00', gradienttype='0')",
         {"linear-gradient(to bottom, #ff0000, #00ff00)"}},
        {"progid:DXImageTransform.Microsoft.Gradient()", {"linear-gradient(to bottom, #0000ff, #000000)"}},
        {"progid:DXImageTransform.Microsoft.Iris(IrisStyle='STAR', Motion='in')", {}},
        {"progid:DXImageTransform.Microsoft.Light()", {}},
        {"progid:DXImageTransform.Microsoft.MaskFilter(Color='#FF0000')", {}},
        {"progid:DXImageTransform.Microsoft.Matrix(M11=0.5, M12=1, M21=2, M22=0.25, Dx=10, Dy=20)",
         {"transform: matrix(0.5, 2, 1, 0.25, 10, 20);"}},
        {"progid:DXImageTransform.Microsoft.Matrix(M11='0.7071', M12=-0.7071, M21=0.7071, M22=0.7071, "
         "SizingMethod='auto expand')",
         {"transform: matrix(0.7071, 0.7071, -0.7071, 0.7071, 0, 0);"}},
        {"progid:DXImageTransform.Microsoft.RandomBars(Orientation='vertical')", {}},
        {"progid:DXImageTransform.Microsoft.RandomDissolve(Duration=1)", {}},
        {"progid:DXImageTransform.Microsoft.Shadow(Direction=180, Strength=3)",
         {"filter: drop-shadow(0px 3px 1.5px #000000);"}},
        {"progid:DXImageTransform.Microsoft.Strips(Motion='leftdown')", {}},
        {"progid:DXImageTransform.Microsoft.Wave(Freq=1, LightStrength=50, Phase=10, Strength=2)",
         {"baseFrequency=\"0 0.03\"", "scale=\"20\""}},

        // Today's filter functions as written; anything else shows nothing.
        {"blur(2px)", {"filter: blur(2px);"}},
        {"drop-shadow(0 0 2px rgba(0,0,0,.5))", {"filter: drop-shadow(0 0 2px rgba(0,0,0,.5));"}},
        {"grayscale(50%) sepia(1) hue-rotate(90deg) brightness(1.2) contrast(80%) saturate(2) opacity(0.5) "
         "invert(25%)",
         {"filter: grayscale(50%) sepia(1) hue-rotate(90deg) brightness(1.2) contrast(80%) saturate(2) "
          "opacity(0.5) invert(25%);"}},
        {"none", {}},
        {"url(#x)", {}},
        {"unknown(a=1) Something", {}},
        {"blur(2px;}body{color:red)", {}},
        {"Gray(1) Alpha(50)", {"filter: grayscale(1);"}, {"opacity"}},
        {"DropShadow(OffX=1e300, OffY=-1e300)", {"drop-shadow(1000000px -1000000px 0 #404040)"}},

        // Chains compose in order; opacities multiply.
        {"Gray DropShadow(OffX=1, OffY=1, Color=#000000) Invert",
         {"filter: grayscale(1) drop-shadow(1px 1px 0 #000000) invert(1);"}},
        {"Alpha(Opacity=50) progid:DXImageTransform.Microsoft.BasicImage(Opacity=0.5)", {"opacity: 0.25;"}},
        {"FlipH progid:DXImageTransform.Microsoft.BasicImage(Rotation=1)", {"transform: rotate(90deg) scaleX(-1);"}},
        {"Alpha(Opacity=50) Blur(Strength=4) FlipH blur(1px)",
         {"filter: blur(2px) blur(1px);", "transform: scaleX(-1);", "opacity: 0.5;"}},
        {"Emboss Chroma(Color=#FFFFFF)",
         {"filter: url(#velmora-filter-1) url(#velmora-filter-2);", "id=\"velmora-filter-2\""}},
        {"progid:DXImageTransform.Microsoft.AlphaImageLoader(src='a.png') "
         "progid:DXImageTransform.Microsoft.Gradient(GradientType=1)",
         {"background-image: linear-gradient(to right, #0000ff, #000000), url(\"a.png\");",
          "background-size: auto, auto;"}},

        // Colours: only what this page can read, written its own way.
        {"DropShadow(Color=rgb(255, 0, 0))", {"drop-shadow(5px 5px 0 #ff0000)"}},
        {"DropShadow(Color='rgba(0, 0, 255, 0.5)')", {"drop-shadow(5px 5px 0 rgba(0, 0, 255, 0.5))"}},
        {"Glow(Color=notacolour)", {"drop-shadow(0 0 5px #ffffff)"}, {"notacolour"}},
        {"DropShadow(Color='red;}body{x:y')", {"drop-shadow(5px 5px 0 #404040)"}, {"body", "red"}},
        {"DropShadow(Color=expression(alert(1)))", {"drop-shadow(5px 5px 0 #404040)"}, {"expression", "alert"}},
        {"progid:DXImageTransform.Microsoft.Chroma(Color='\"><script>')", {"values=\"1 0 0 0 -0 "}, {"script"}},
    };
    // The same list on every call, so the coverage test parses exactly the cases the look test
    // checks.
    return cases;
}

// For each case the chain is parsed and turned into a look, and both of its texts are searched; no
// page or browser is involved.
TEST(FilterEmulationLook, EachFilterAsDeclarations)
{
    for (const LookCase &c : lookCases()) {
        const QString value = QString::fromUtf8(c.value);
        const FilterLook look = filterLook(parseFilterChain(value));
        // The two texts are joined with a newline, so one contains() covers both while a fragment
        // cannot match across the seam between them.
        const QString text = look.declarations + QLatin1Char('\n') + look.svg;
        if (c.expected.isEmpty()) {
            // An empty expected list is stronger than finding nothing: both the declarations and
            // the SVG must be empty, as for blendTrans or Opacity=100.
            EXPECT_TRUE(look.declarations.isEmpty() && look.svg.isEmpty()) << c.value << "\n" << text.toStdString();
        }
        // Every fragment must be present; the order among fragments is not checked.
        for (const QString &fragment : c.expected)
            EXPECT_TRUE(text.contains(fragment))
                << c.value << "\n  wants: " << fragment.toStdString() << "\n  got:   " << text.toStdString();
        // This catches input text that leaks into the look. The colour 'red;}body{x:y' must bring
        // neither "body" nor "red" with it, and Gray(1) Alpha(50) must produce no opacity at all.
        for (const QString &fragment : c.absent)
            EXPECT_FALSE(text.contains(fragment, Qt::CaseInsensitive))
                << c.value << "\n  has: " << fragment.toStdString() << "\n  in:  " << text.toStdString();
    }
}

// Every filter of both lists has a case above: a filter added to a list
// needs one.
TEST(FilterEmulationLook, TableCoversEveryFilterOfBothSets)
{
    // Walks both filter lists. Each entry needs a table case that starts with that filter, so
    // adding an entry without a case fails here and names the entry.
    for (int set : {FilterSetMsie4, FilterSetMsie55})
        for (const FilterEntry &filter : filterSet(set).filters) {
            bool found = false;
            for (const LookCase &c : lookCases()) {
                // Only the first item of each case counts, so a filter that appears only later in
                // a chain is not covered by that chain.
                const FilterChain chain = parseFilterChain(QString::fromUtf8(c.value));
                if (!chain.isEmpty()) {
                    const FilterItem &item = chain.first();
                    // A written call supplies its name. A bare word without parentheses, like Gray
                    // or FlipH, is parsed as text and supplies that text instead.
                    const QString name = item.isCall() ? item.name : item.text;
                    // The comparison ignores case, so "gray()" covers Gray. Once true, found stays
                    // true for the remaining cases.
                    found = found || name.compare(filter.name, Qt::CaseInsensitive) == 0;
                }
            }
            EXPECT_TRUE(found) << filter.name.toStdString();
        }
}

TEST(FilterEmulationLook, SvgIsOneHiddenElementOnlyWhenUsed)
{
    // Gray and Alpha map to declarations only, so no SVG is produced at all.
    EXPECT_TRUE(filterLook(parseFilterChain("Gray Alpha(Opacity=50)")).svg.isEmpty());
    // Wave and Emboss are both drawn by SVG filters, and both must share one svg element.
    const QString svg = filterLook(parseFilterChain("Wave Emboss")).svg;
    // A zero-sized, absolutely positioned svg takes no room in the page's layout.
    EXPECT_TRUE(svg.startsWith("<svg width=\"0\" height=\"0\" style=\"position:absolute\">")) << svg.toStdString();
    EXPECT_TRUE(svg.endsWith("</svg>"));
    // Exactly two filter elements, one per item, each opened and closed.
    EXPECT_EQ(svg.count("<filter "), 2);
    EXPECT_EQ(svg.count("</filter>"), 2);
}

// The text of the page's style element.
QString styleElement(const QString &page)
{
    // The first opening tag and the first closing tag; a page with a second style element would be
    // cut at the first close.
    const qsizetype open = page.indexOf("<style");
    const qsizetype close = page.indexOf("</style>");
    // A missing tag, or a close before the open, gives an empty string.
    if (open < 0 || close < open)
        return {};
    // The content starts after the '>' that ends the opening tag, so any attributes of <style ...>
    // are skipped.
    const qsizetype start = page.indexOf('>', open) + 1;
    return page.mid(start, close - start);
}

TEST(FilterEmulationPage, SampleHasTheLookAndTheSvg)
{
    // The chain holds a declaration filter and an SVG filter, so the page needs both the look and
    // the svg.
    const QString page = filterPreviewPage(parseFilterChain("Gray Chroma(Color=#FF0000)"));
    // This body colour is the one the picture tests wait for at pixel (2, 2).
    EXPECT_TRUE(page.contains("BODY { background-color: #C0DCC0; margin: 0; padding: 10px; }"));
    const QString style = styleElement(page);
    const qsizetype sample = style.indexOf("#clase {");
    ASSERT_GE(sample, 0) << page.toStdString();
    // The look must sit inside the sample's rule: after "#clase {" and before the first '}' that
    // follows it.
    const qsizetype look = style.indexOf("filter: grayscale(1) url(#velmora-filter-1);");
    EXPECT_GT(look, sample);
    EXPECT_LT(look, style.indexOf('}', sample));
    const qsizetype body = page.indexOf("<body>");
    // The svg lies inside the body and closes before the sample's div starts.
    EXPECT_GT(page.indexOf("<svg "), body);
    EXPECT_LT(page.indexOf("</svg>"), page.indexOf("<div id=\"clase\">"));
    EXPECT_TRUE(page.contains("Filter Test</div>"));
    EXPECT_FALSE(page.contains("<script"));

    // With "none" the page has neither an svg nor any filter declaration.
    const QString plain = filterPreviewPage(parseFilterChain("none"));
    EXPECT_FALSE(plain.contains("<svg"));
    EXPECT_FALSE(styleElement(plain).contains("filter:"));
}

// An image address of any text stays one CSS string inside one declaration
// of the style element.
TEST(FilterEmulationPage, ImageAddressCannotLeaveItsString)
{
    // The address holds a double quote, a backslash, a closing style tag, a script element, a
    // newline, a %svg% marker and a brace that would end the rule.
    const QString value = kProgid + "AlphaImageLoader(src='a\"b\\c</style><script>alert(1)</script>\n%svg% "
                                    "x\"); } body { background: red', sizingMethod='crop')";
    const QString page = filterPreviewPage(parseFilterChain(value));
    // Only the page's own </style> remains, so the address cannot end the style element early.
    EXPECT_EQ(page.count("</style>", Qt::CaseInsensitive), 1);
    // The page has exactly as many '<' as the plain page, so every '<' of the address was escaped
    // rather than written.
    EXPECT_EQ(page.count('<'), filterPreviewPage(parseFilterChain("none")).count('<')) << page.toStdString();
    EXPECT_FALSE(page.contains("<script", Qt::CaseInsensitive));
    const QString style = styleElement(page);
    // The expected CSS escapes are: a double quote becomes \22, a backslash \5c, < becomes \3c, >
    // becomes \3e and the newline \a. Each escape is followed by a blank that ends its hex digits.
    // %svg% and the braces stay as plain text inside the quotes.
    EXPECT_TRUE(style.contains("url(\"a\\22 b\\5c c\\3c /style\\3e \\3c script\\3e alert(1)\\3c /script\\3e "
                               "\\a %svg% x\\22 ); } body { background: red\");"))
        << style.toStdString();
    // The string is the only one: its quotes are the only ones in the
    // declarations, and the sample rule still ends where it did.
    const qsizetype sample = style.indexOf("#clase {");
    // The sample rule, from "#clase {" up to the first " }" that ends a line.
    const QString rule = style.mid(sample, style.indexOf(" }\n", sample) - sample);
    // Two quotes are the pair around the url() string; an unescaped quote from the address would
    // raise the count.
    EXPECT_EQ(rule.count('"'), 2) << rule.toStdString();
    // The next rule is still there, so the brace inside the address did not swallow what follows.
    EXPECT_TRUE(style.contains("#clase .left {"));
}

// ---------------------------------------------------------------- pictures

bool near(QColor c, int r, int g, int b, int tolerance = 6)
{
    // Each channel may differ by at most the tolerance, both ends included; a tolerance of 0 asks
    // for the exact colour. Alpha is not compared.
    return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance &&
           std::abs(c.blue() - b) <= tolerance;
}

// The colour as #rrggbb, for failure messages.
std::string describe(QColor c) { return c.name().toStdString(); }

// The pixels of one pure colour in a picture, as a rectangle.
QRect area(const QImage &picture, const std::function<bool(QColor)> &is)
{
    // Starts empty and unites in a 1×1 rectangle for each matching pixel. The result is the
    // bounding rectangle of all matches, gaps included, and stays empty when nothing matches.
    // Every pixel of the picture is tested.
    QRect found;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (is(picture.pixelColor(x, y)))
                found |= QRect(x, y, 1, 1);
    return found;
}

// The thresholds allow small departures from pure red, so rendering differences do not lose the
// block.
bool isRed(QColor c) { return c.red() > 220 && c.green() < 35 && c.blue() < 35; }
bool isBlue(QColor c) { return c.red() < 35 && c.green() < 35 && c.blue() > 220; }

// One view for all pictures; each page is shown after a page of another
// colour, so that a picture of the body's colour is one of the new page.
class FilterEmulationPicture : public ::testing::Test {
protected:
    // Runs once before the suite. One 600×200 window is shown and waited for until exposed, so
    // grab() has something to draw. Then the sample with no filter is pictured, and its red and
    // blue blocks are located as the reference every later test compares with.
    static void SetUpTestSuite()
    {
        view = new QWebEngineView;
        view->resize(600, 200);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        plain = picture("none");
        red = area(plain, isRed);
        blue = area(plain, isBlue);
    }

    static void TearDownTestSuite()
    {
        // The view is deleted and the pointer reset, so no test can reach a deleted view.
        delete view;
        view = nullptr;
    }

    // Converted to RGB32 so that pixelColor and == compare pictures in one format, whatever grab()
    // returns.
    static QImage grab() { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The page of `value` once the view shows it and its picture stays the
    // same over a few checks.
    static QImage picture(const char *value)
    {
        // First a magenta page is shown, with a wait until pixel (2, 2) shows it. The previous
        // preview had the same body colour, so without this step the next wait could be met by the
        // old page.
        view->setHtml("<html><body style=\"background:#ff00ff\"></body></html>");
        EXPECT_TRUE(waitFor([] { return near(grab().pixelColor(2, 2), 255, 0, 255); }));
        // Then the preview is shown; the wait for #C0DCC0 (tolerance 2) tells that the new page
        // has painted its body.
        view->setHtml(filterPreviewPage(parseFilterChain(QString::fromUtf8(value))));
        EXPECT_TRUE(waitFor([] { return near(grab().pixelColor(2, 2), 0xC0, 0xDC, 0xC0, 2); })) << value;
        // The body can show before the sample is finished, so the picture is taken only once it
        // stops changing.
        QImage last = grab();
        int same = 0;
        EXPECT_TRUE(waitFor(
            [&] {
                const QImage next = grab();
                // same counts equal grabs in a row and drops to 0 on any change. After grabs A, B,
                // B, B, B the count reaches 3 at the last B.
                same = next == last ? same + 1 : 0;
                last = next;
                return same >= 3;
            },
            50))
            << value;
        // A timed-out wait only records a failure, so the latest grab is returned either way.
        return last;
    }

    // A point of the sample's white: its top padding, above the red block.
    static QPoint white() { return QPoint(red.center().x(), red.top() - 5); }

    // Shared by every test of the suite through inline statics; set in SetUpTestSuite and only
    // read afterwards.
    static inline QWebEngineView *view = nullptr;
    // The picture of "none", the reference that changes are measured against.
    static inline QImage plain;
    // Bounding rectangles of the sample's red and blue blocks in the reference picture.
    static inline QRect red;
    static inline QRect blue;
};

TEST_F(FilterEmulationPicture, PlainSampleHasRedOnTheLeftAndBlueOnTheRight)
{
    // Every picture test first requires red, so a failed setup stops each test instead of reading
    // pixels at an empty rectangle.
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    // Two 60×40 blocks (±2 px), red left of the window's middle and blue right of it, level with
    // each other, with exact white above the red one.
    EXPECT_NEAR(red.width(), 60, 2);
    EXPECT_NEAR(red.height(), 40, 2);
    EXPECT_EQ(blue.size(), red.size());
    EXPECT_LT(red.center().x(), plain.width() / 2);
    EXPECT_GT(blue.center().x(), plain.width() / 2);
    EXPECT_EQ(red.top(), blue.top());
    EXPECT_TRUE(near(plain.pixelColor(white()), 255, 255, 255, 0)) << describe(plain.pixelColor(white()));
}

TEST_F(FilterEmulationPicture, GrayMakesTheBlocksGrey)
{
    ASSERT_FALSE(red.isEmpty());
    // Both sets' grey filters must give the same result.
    for (const char *value : {"Gray", "progid:DXImageTransform.Microsoft.BasicImage(GrayScale=1)"}) {
        const QImage shown = picture(value);
        // Each block is checked inset by two pixels, away from its blended edges. Channels equal
        // within 3 mean grey, and red below 200 rules out a light or white result.
        for (const QRect &block : {red, blue})
            for (int y = block.top() + 2; y <= block.bottom() - 2; ++y)
                for (int x = block.left() + 2; x <= block.right() - 2; ++x) {
                    const QColor c = shown.pixelColor(x, y);
                    // ASSERT stops at the first bad pixel, so one failure reports one pixel
                    // instead of thousands.
                    ASSERT_LE(std::abs(c.red() - c.green()), 3) << value << " " << describe(c);
                    ASSERT_LE(std::abs(c.green() - c.blue()), 3) << value << " " << describe(c);
                    ASSERT_LT(c.red(), 200) << value << " " << describe(c);
                }
    }
}

TEST_F(FilterEmulationPicture, FlipHMirrorsTheSample)
{
    ASSERT_FALSE(red.isEmpty());
    const QImage shown = picture("FlipH");
    // After mirroring, the block centres swap colours.
    EXPECT_TRUE(isBlue(shown.pixelColor(red.center()))) << describe(shown.pixelColor(red.center()));
    EXPECT_TRUE(isRed(shown.pixelColor(blue.center()))) << describe(shown.pixelColor(blue.center()));
    // The blocks sit symmetrically, so the blue area must cover exactly the red block's former
    // rectangle.
    EXPECT_EQ(area(shown, isBlue), red);
}

TEST_F(FilterEmulationPicture, BlurSoftensTheEdges)
{
    ASSERT_FALSE(red.isEmpty());
    const QImage shown = picture("Blur(Strength=5)");
    // First any difference from the reference, then a specific one.
    EXPECT_NE(shown, plain);
    // Red spreads into the white beside the block.
    const QColor beside = shown.pixelColor(red.left() - 1, red.center().y());
    // The pixel just left of the red block is pure white in the reference, so any red in it came
    // from the blur.
    EXPECT_TRUE(near(plain.pixelColor(red.left() - 1, red.center().y()), 255, 255, 255, 0));
    EXPECT_LT(beside.green(), 240) << describe(beside);
    // Red above green by more than 15 shows red bleeding out, not a grey shading.
    EXPECT_GT(beside.red(), beside.green() + 15) << describe(beside);
}

TEST_F(FilterEmulationPicture, InvertTurnsTheWhiteDark)
{
    ASSERT_FALSE(red.isEmpty());
    const QImage shown = picture("Invert");
    const QColor sample = shown.pixelColor(white());
    // Inverted white is near black (tolerance 40), and red (255, 0, 0) inverts to cyan (0, 255,
    // 255).
    EXPECT_TRUE(near(sample, 0, 0, 0, 40)) << describe(sample);
    EXPECT_TRUE(near(shown.pixelColor(red.center()), 0, 255, 255, 35)) << describe(shown.pixelColor(red.center()));
    // The body outside the sample keeps its colour, because the filter applies to the sample only.
    EXPECT_TRUE(near(shown.pixelColor(2, 2), 0xC0, 0xDC, 0xC0, 2));
}

TEST_F(FilterEmulationPicture, AlphaLetsTheBodyShowThrough)
{
    ASSERT_FALSE(red.isEmpty());
    const QImage shown = picture("Alpha(Opacity=30)");
    // 30% white over the body's #C0DCC0: about #D3E6D3.
    const QColor sample = shown.pixelColor(white());
    // Each channel is 0.3·255 plus 0.7·body. Red is 76.5 + 134.4 ≈ 211 (D3) and green is 76.5 +
    // 154 ≈ 231 (about E6); a tolerance of 8 covers rounding.
    EXPECT_TRUE(near(sample, 0xD3, 0xE6, 0xD3, 8)) << describe(sample);
    // Green above red by more than 10 shows the body's tint, which a plain grey would lack.
    EXPECT_GT(sample.green(), sample.red() + 10) << describe(sample);
}

TEST_F(FilterEmulationPicture, ChromaMakesItsColourTransparent)
{
    ASSERT_FALSE(red.isEmpty());
    const QImage shown = picture("Chroma(Color=#FF0000)");
    // Where red was, the body colour shows through, so red became transparent rather than merely
    // changed.
    EXPECT_TRUE(near(shown.pixelColor(red.center()), 0xC0, 0xDC, 0xC0, 8)) << describe(shown.pixelColor(red.center()));
    // Colours other than the chosen one are kept, blue and white alike.
    EXPECT_TRUE(isBlue(shown.pixelColor(blue.center()))) << describe(shown.pixelColor(blue.center()));
    EXPECT_TRUE(near(shown.pixelColor(white()), 255, 255, 255, 2)) << describe(shown.pixelColor(white()));
}

TEST_F(FilterEmulationPicture, GradientReplacesTheWhiteAndKeepsTheBlocks)
{
    ASSERT_FALSE(red.isEmpty());
    // Start and end are the same opaque green, so the whole background is one colour to compare.
    const QImage shown =
        picture("progid:DXImageTransform.Microsoft.Gradient(startColorStr='#FF00FF00', endColorStr='#FF00FF00')");
    // The sample's white is replaced by the gradient, while the blocks drawn over it keep their
    // colours.
    EXPECT_TRUE(near(shown.pixelColor(white()), 0, 255, 0, 2)) << describe(shown.pixelColor(white()));
    EXPECT_TRUE(isRed(shown.pixelColor(red.center())));
    EXPECT_TRUE(isBlue(shown.pixelColor(blue.center())));
}

// The inline SVG filters are found and drawn: the sample changes, the body
// around it does not.
TEST_F(FilterEmulationPicture, SvgFiltersChangeTheSample)
{
    ASSERT_FALSE(red.isEmpty());
    // Each SVG filter must change the picture, which shows that its url() reference found the
    // inline filter. The pixel near the bottom-left corner must keep the body colour.
    for (const char *value : {"Emboss", "Engrave", "Wave(Strength=3)"}) {
        const QImage shown = picture(value);
        EXPECT_NE(shown, plain) << value;
        EXPECT_TRUE(near(shown.pixelColor(2, shown.height() - 3), 0xC0, 0xDC, 0xC0, 2)) << value;
    }
    // Emboss leaves flat areas mid grey.
    const QImage embossed = picture("progid:DXImageTransform.Microsoft.Emboss()");
    // The kernel from the table, -1 -1 0 -1 0 1 0 1 1, sums to 0. A flat area therefore gives 0
    // plus the bias 0.5, about 128, for red, blue and white alike.
    for (const QPoint point : {red.center(), blue.center(), white()})
        EXPECT_TRUE(near(embossed.pixelColor(point), 128, 128, 128, 12)) << describe(embossed.pixelColor(point));
}

} // namespace
