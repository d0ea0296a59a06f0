#pragma once

// The exit status of the zanto command. A run that ends in error exits with
// the engine's RunStatus (1 to 49, 4 after a stop request); the front end's
// own codes lie outside that range.
namespace zanto::frontend::exit_code {

inline constexpr int kOk = 0;
// The run completed, but some load case or combination did not converge or
// failed (case status 2, 3, 6 or 7); each is named on stderr.
inline constexpr int kAnalysesFailed = 50;
// With --fail-on-check: a design check has a utilization above 1.0.
inline constexpr int kCheckFailed = 51;
// The command line cannot be understood.
inline constexpr int kUsage = 64;
// A file of a run does not fit its layout, or the model of a run with
// results cannot be read (zanto export).
inline constexpr int kDataError = 65;
// An input data file does not exist or is not a file.
inline constexpr int kNoInput = 66;
// A run folder cannot be created, cleaned or given its "Names.dat".
// A program the command needs is missing (zanto serve: Python with aiohttp).
inline constexpr int kUnavailable = 69;
inline constexpr int kCannotCreate = 73;
// The results could not be written as asked (--json, --csv or --plot), or
// the standard output could not be written.
inline constexpr int kCannotWrite = 74;
// A second interrupt ends the command at once: 128 + the signal number.
inline constexpr int kSignalBase = 128;

}  // namespace zanto::frontend::exit_code
