#pragma once

#include <stdexcept>

namespace brikon {

// A failed score post; what() is the text for the error box, in UTF-8.
class SubmissionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace brikon
