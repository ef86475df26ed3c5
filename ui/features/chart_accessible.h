#pragma once

class ChartView;

// Lets a screen reader read a chart shown in `chart` as a document: its heading and the lines
// under it, then each table with its title, cell by cell, the up-cards as its column headers
// and the hands as its row headers, and the legend as a list. Its text is read as a text view's;
// the cell cursor's moves are spoken: the cell with its hand and up-card.
void MakeChartReadable(ChartView* chart);
