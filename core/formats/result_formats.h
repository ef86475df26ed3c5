#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/files/byte_sink.h"
#include "core/result/cell_presenter.h"
#include "core/result/result_model.h"

namespace zqv {

// The forms a result can be written in.
//   text  the 63 result lines, each ended by LF: the result text itself
//   tsv   per table its title, a line of column labels after an empty field, then each row as
//         its label and its values; tab-separated, LF line ends, an empty line between tables,
//         the insurance index first as its title and its value; a tab in a value becomes a space
//   csv   the same layout as comma-separated values (RFC 4180: quoted where needed, CR LF)
//   json  {"insurance": V, "tables": [{"title", "rows", "columns", "cells": [[V, ...], ...]}],
//         "description": [line, ...], "warnings": [{"line": N, "message": "..."}, ...],
//         "warningsNotListed": N},
//         V a string, or null where the report had no entry
//   html  a printable colour chart, one self-contained page, the report's description under
//         its title
//   xlsx  an Office Open XML workbook: the tsv layout, every value stored as text, headings
//         bold, value cells filled with their chart colours
// Every form but text is UTF-8; text keeps the report's bytes; xlsx is binary.
enum class ResultFormat { kText, kTsv, kCsv, kJson, kHtml, kXlsx };

struct FormatInfo {
  ResultFormat format;
  std::string_view name;         // as the command line takes it
  std::string_view otherName;    // another the command line takes; may be empty
  std::string_view extension;    // of a file in that form, with its dot
  std::string_view mediaType;    // its MIME type, for a download
  std::string_view description;  // names the form in a file dialog
  std::string_view summary;      // says what it is for, in a help text; may be empty
  bool binary = false;           // not text: never written to a terminal
};

[[nodiscard]] std::span<const FormatInfo> AllFormats();
[[nodiscard]] std::optional<ResultFormat> FormatNamed(std::string_view name);
[[nodiscard]] const FormatInfo& InfoOf(ResultFormat format);

// Writes `model` in `format`; `reportName` (UTF-8, as file names come; a name in other bytes
// is read as Windows-1252) heads the chart.
void WriteResultAs(ResultFormat format, const ResultModel& model, std::string_view reportName,
                   ByteSink& sink);

// One writer per form, each showing the cells as `presenter` has them (as the result has
// them, by default). The json object may begin with `leadingFields` ("  \"name\": value,\n"
// each) and end with `trailingFields` (",\n  \"name\": value" each); the chart is headed with
// `title`, and the report's description under it.
void WriteText(const ResultModel& model, ByteSink& sink,
               const CellPresenter& presenter = CellPresenter());
void WriteTsv(const ResultModel& model, ByteSink& sink,
              const CellPresenter& presenter = CellPresenter());
void WriteCsv(const ResultModel& model, ByteSink& sink,
              const CellPresenter& presenter = CellPresenter());
void WriteJson(const ResultModel& model, ByteSink& sink,
               const CellPresenter& presenter = CellPresenter(),
               std::string_view leadingFields = {}, std::string_view trailingFields = {});
// A result's json fields after its tables: the report's description and its warnings,
// {"line": N, "message": "..."} each, N null for one about the whole report, and how many
// warnings there were beyond those listed.
[[nodiscard]] std::string JsonNotes(const ResultModel& model);
void WriteHtml(const ResultModel& model, std::string_view title, ByteSink& sink,
               const CellPresenter& presenter = CellPresenter());
void WriteXlsx(const ResultModel& model, std::string_view reportName, ByteSink& sink);
// The result's chart: WriteHtml, a cell whose entry the report gives again marked in a corner,
// its title naming the lines.
void WriteResultChart(const ResultModel& model, std::string_view title, ByteSink& sink);

}  // namespace zqv
