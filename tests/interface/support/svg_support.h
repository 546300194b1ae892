// An SVG picture read back for the figure tests: its size, its lines (with
// the dash pattern of the group that draws them), its texts with their size
// and weight, its rectangles and the boxes round its rectangles and paths,
// each where its group's transform puts it.
#pragma once

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct SvgLine {
    std::vector<std::pair<double, double>> points;
    std::string dash;  // stroke-dasharray in force, "" for a solid line
};

struct SvgText {
    double x = 0, y = 0;
    std::string text;  // as Latin-1 ('?' for a character beyond it)
    std::string utf8;  // the same text as UTF-8
    std::string family;
    double fontSize = 0;  // font-size, in the viewBox's units
    int weight = 400;
    // The transform of its group (a, b, c, d, e, f): the text's point (x, y)
    // lies at (a x + c y + e, b x + d y + f) of the viewBox.
    double matrix[6] = {1, 0, 0, 1, 0, 0};
};

// The box round a rectangle or a path (every coordinate of its outline,
// control points included), and the fill of its group.
struct SvgShape {
    double left = 0, top = 0, right = 0, bottom = 0;
    std::string fill;
};

struct SvgPicture {
    bool parsed = false;
    std::string width, height;  // as written, with their unit
    std::string viewBox;
    std::vector<SvgLine> lines;
    std::vector<SvgText> texts;
    int rects = 0;
    std::vector<SvgShape> shapes;
};

struct SvgMatrix {
    double m[6] = {1, 0, 0, 1, 0, 0};
    std::pair<double, double> Map(double x, double y) const
    {
        return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
    }
};

// A group's transform="matrix(a,b,c,d,e,f)", or the one it inherits.
inline SvgMatrix MatrixOf(const QXmlStreamAttributes& a, const SvgMatrix& inherited)
{
    if (!a.hasAttribute("transform")) return inherited;
    QString t = a.value("transform").toString();
    if (!t.startsWith("matrix(")) return inherited;
    QStringList parts = t.mid(7, t.size() - 8).split(',');
    if (parts.size() != 6) return inherited;
    SvgMatrix m;
    for (int i = 0; i < 6; ++i) m.m[i] = parts[i].toDouble();
    return m;
}

// The box round the numbers of a path's d attribute, taken in pairs.
inline SvgShape PathBox(const QString& d, const SvgMatrix& matrix = SvgMatrix())
{
    QString numbers = d;
    for (QChar& c : numbers)
        if (c.isLetter() || c == ',') c = ' ';
    QStringList parts = numbers.split(' ', Qt::SkipEmptyParts);
    SvgShape box;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        auto [x, y] = matrix.Map(parts[i].toDouble(), parts[i + 1].toDouble());
        if (i == 0) box.left = box.right = x, box.top = box.bottom = y;
        box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
    }
    return box;
}

inline SvgPicture ParseSvg(const std::string& bytes)
{
    SvgPicture svg;
    QXmlStreamReader xml(QByteArray(bytes.data(), qsizetype(bytes.size())));
    std::vector<std::string> fills{""};
    std::vector<std::string> dashes{""};
    std::vector<SvgMatrix> matrices{SvgMatrix()};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"g" && dashes.size() > 1) {
            dashes.pop_back();
            fills.pop_back();
            matrices.pop_back();
        }
        if (!xml.isStartElement()) continue;
        QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"svg") {
            svg.width = a.value("width").toString().toStdString();
            svg.height = a.value("height").toString().toStdString();
            svg.viewBox = a.value("viewBox").toString().toStdString();
        } else if (xml.name() == u"g") {
            std::string dash = a.hasAttribute("stroke-dasharray")
                                   ? a.value("stroke-dasharray").toString().toStdString()
                                   : dashes.back();
            dashes.push_back(dash);
            fills.push_back(a.hasAttribute("fill") ? a.value("fill").toString().toStdString()
                                                   : fills.back());
            matrices.push_back(MatrixOf(a, matrices.back()));
        } else if (xml.name() == u"polyline") {
            SvgLine line;
            line.dash = dashes.back();
            for (const QString& pair : a.value("points").toString().split(' ', Qt::SkipEmptyParts)) {
                QStringList xy = pair.split(',');
                if (xy.size() == 2)
                    line.points.push_back(matrices.back().Map(xy[0].toDouble(), xy[1].toDouble()));
            }
            svg.lines.push_back(line);
        } else if (xml.name() == u"text") {
            SvgText text;
            text.x = a.value("x").toDouble();
            text.y = a.value("y").toDouble();
            text.family = a.value("font-family").toString().toStdString();
            text.fontSize = a.value("font-size").toDouble();
            if (a.hasAttribute("font-weight")) text.weight = a.value("font-weight").toInt();
            for (int i = 0; i < 6; ++i) text.matrix[i] = matrices.back().m[i];
            QString content = xml.readElementText();
            text.text = content.toLatin1().toStdString();
            text.utf8 = content.toUtf8().toStdString();
            svg.texts.push_back(text);
        } else if (xml.name() == u"rect") {
            ++svg.rects;
            SvgShape box;
            double x = a.value("x").toDouble(), y = a.value("y").toDouble();
            auto [left, top] = matrices.back().Map(x, y);
            auto [right, bottom] =
                matrices.back().Map(x + a.value("width").toDouble(), y + a.value("height").toDouble());
            box.left = std::min(left, right), box.right = std::max(left, right);
            box.top = std::min(top, bottom), box.bottom = std::max(top, bottom);
            box.fill = fills.back();
            svg.shapes.push_back(box);
        } else if (xml.name() == u"path") {
            SvgShape box = PathBox(a.value("d").toString(), matrices.back());
            box.fill = a.hasAttribute("fill") ? a.value("fill").toString().toStdString() : fills.back();
            svg.shapes.push_back(box);
        }
    }
    svg.parsed = !xml.hasError();
    return svg;
}

// The texts of the picture, in order.
inline std::vector<std::string> SvgTexts(const SvgPicture& svg)
{
    std::vector<std::string> texts;
    for (const SvgText& t : svg.texts) texts.push_back(t.text);
    return texts;
}

}  // namespace testsupport
