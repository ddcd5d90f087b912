#pragma once
// The header line at the top of the page: the year, its era and the year within it, for
// 1331..1392 the southern court's era beside them, and the year's cycle name.

namespace nurukata::ui {

class TextSurface;

class HeaderLine {
public:
    explicit HeaderLine(TextSurface& page) : page_(page) {}

    // printnengo: prints the line of a year (698..1872) at the top of the page, from (10, 5). For
    // 698..700, under 朱鳥, which the page does not name, it prints nothing and ends no line.
    void printnengo(int year);

private:
    void nenhoku(int year);  // the southern court's part of the line, 1331..1392

    TextSurface& page_;
};

}  // namespace nurukata::ui
