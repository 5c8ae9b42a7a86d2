// platform/failure_message.h -- the user's text for any failure that ends an operation.
#pragma once

#include <exception>
#include <string>

namespace ostrel::platform {

// FailureMessage()
//
// What the user is told of `failure`: an IoError's own text (the operation, the file and the
// reason); for running out of memory, and for any other failure (a thread that could not be
// started, a fault of the program), that the operation was stopped and why.
std::string FailureMessage(const std::exception& failure);

}  // namespace ostrel::platform
