#pragma once
// Runs another program as a child process with an argument vector. No shell is involved, so no
// word of an argument (a voice script's text, a file name) is ever parsed as a command.

#include <string>
#include <vector>

namespace contentbuild {

struct ProcessResult {
    /// False when the program could not be started at all (`error` says why).
    bool started = false;
    /// The exit status, or -1 when the child was ended by a signal.
    int exitCode = -1;
    /// What the child wrote to stdout and stderr, when capture was asked for.
    std::string output;
    std::string error;

    bool ok() const { return started && exitCode == 0; }
};

/// Starts `argv[0]` (looked up on PATH) with the given arguments and waits for it. With
/// `captureOutput` its stdout and stderr are collected into `output`; otherwise they are thrown
/// away. Stdin is always empty. Safe to call from several threads at once.
ProcessResult runProcess(const std::vector<std::string>& argv, bool captureOutput = true);

/// A one-line description of a failed run, for messages: "espeak-ng exited with 1: ...".
std::string describeFailure(const std::vector<std::string>& argv, const ProcessResult& result);

/// Whether a program of that name can be found on PATH.
bool programExists(const std::string& name);

}  // namespace contentbuild
