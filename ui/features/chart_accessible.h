#pragma once

class QTextBrowser;

// Lets a screen reader read a chart shown in `chart` as the tables it is: each table with its
// title, cell by cell, the up-cards as its column headers and the hands as its row headers.
void MakeChartReadableAsTables(QTextBrowser* chart);
