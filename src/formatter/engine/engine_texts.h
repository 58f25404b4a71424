/*
 * Gathers the fixed texts of the engine as compile-time views: status, progress and results lines,
 * error list entries, and descriptions of failures. The views refer to string literals, which live
 * as long as the program, so they can be kept without copying; code that needs a std::string must
 * convert explicitly, as checked16 does with kOverflow.
 */
#pragma once

#include <string_view>

namespace kelmora::engine::text {

// Status line (setInfo).
inline constexpr std::string_view kFormatting = "Formating...";
inline constexpr std::string_view kFormattingDone = "Formating Done...";
inline constexpr std::string_view kReadingModule = "Reading Module Pane..";
inline constexpr std::string_view kModuleLoaded = "Code Module Successfully loaded ..";
inline constexpr std::string_view kErrorWhileReading = "Error while reading : ";
inline constexpr std::string_view kLoadingBuffer = "Loading file to internal buffer..";
inline constexpr std::string_view kFormatSucceeded = "Formatting completed successfully...";
inline constexpr std::string_view kFormatFailedHead = "Formatting was not successful.";
// Starts with a space, so it can follow a number directly. kTotalTail has the same words but is a
// separate constant, and a change to one does not reach the other.
inline constexpr std::string_view kFormatFailedTail = " errors detected..";
inline constexpr std::string_view kFormatAborted = "Formatting was aborted by user..";

// Progress line (SetProcInfo).
inline constexpr std::string_view kNoProcess = "No Process";
inline constexpr std::string_view kNoProcessDone = "No Process..";
inline constexpr std::string_view kCleaningMemory = "Cleaning Memory..";
// The spaces at the ends belong to the text: with 3 and 10 put around kOf, it reads "In Line: 3 of
// 10".
inline constexpr std::string_view kInLine = "In Line: ";
inline constexpr std::string_view kOf = " of ";
inline constexpr std::string_view kLoadedLines = "LN: ";

// Results line (SetResults).
inline constexpr std::string_view kResultsModule = "Module contains ";
// Spaced on both sides, so a number can stand before it and kResultsFormatted after it.
inline constexpr std::string_view kResultsLines = " Lines ";
inline constexpr std::string_view kResultsFormatted = "| Formatted code contains:  ";
inline constexpr std::string_view kResultsTail = " Lines";

// Error list entries and caption.
inline constexpr std::string_view kTabOnLine = "Tab On Line: ";
inline constexpr std::string_view kErrorOnLine = "Error On Line: ";
inline constexpr std::string_view kTotalHead = "Total ";
inline constexpr std::string_view kTotalTail = " errors detected..";

// The load without a code module.
inline constexpr std::string_view kObjectNotSetText = "Error while accessing object.. Aborting.";
inline constexpr std::string_view kObjectNotSetTitle = "Object variable not set..";

// Descriptions of our own failures.
inline constexpr std::string_view kOverflow = "Overflow";
inline constexpr std::string_view kModuleHasNoLines = "The module has no lines";
inline constexpr std::string_view kNoLineLeft = "No line is left after the removals";
inline constexpr std::string_view kSubscriptOutOfRange = "Subscript out of range";
inline constexpr std::string_view kObjectVariableNotSet = "Object variable or With block variable not set";
inline constexpr std::string_view kInvalidProcedureCall = "Invalid procedure call or argument";
inline constexpr std::string_view kTooManyLines = "Out of memory: more than 2^31 lines";
// Ends in a space, so a line number can be added directly.
inline constexpr std::string_view kNoSuchLine = "Subscript out of range: no line ";

}  // namespace kelmora::engine::text
