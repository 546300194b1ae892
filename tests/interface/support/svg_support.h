// An SVG picture read back for the figure tests: its size, its lines (with
// the dash pattern of the group that draws them), its texts and rectangles.
#pragma once

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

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
    std::string text;
    std::string family;
};

struct SvgPicture {
    bool parsed = false;
    std::string width, height;  // as written, with their unit
    std::string viewBox;
    std::vector<SvgLine> lines;
    std::vector<SvgText> texts;
    int rects = 0;
};

inline SvgPicture ParseSvg(const std::string& bytes)
{
    SvgPicture svg;
    QXmlStreamReader xml(QByteArray(bytes.data(), qsizetype(bytes.size())));
    std::vector<std::string> dashes{""};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"g" && dashes.size() > 1) dashes.pop_back();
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
        } else if (xml.name() == u"polyline") {
            SvgLine line;
            line.dash = dashes.back();
            for (const QString& pair : a.value("points").toString().split(' ', Qt::SkipEmptyParts)) {
                QStringList xy = pair.split(',');
                if (xy.size() == 2) line.points.push_back({xy[0].toDouble(), xy[1].toDouble()});
            }
            svg.lines.push_back(line);
        } else if (xml.name() == u"text") {
            SvgText text;
            text.x = a.value("x").toDouble();
            text.y = a.value("y").toDouble();
            text.family = a.value("font-family").toString().toStdString();
            text.text = xml.readElementText().toLatin1().toStdString();
            svg.texts.push_back(text);
        } else if (xml.name() == u"rect") {
            ++svg.rects;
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
