#pragma once
// Error values of the platform services: a failure carries one message that names the file, what went
// wrong and, where there is one, the fix. Nothing in engine/platform throws across its API.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class [[nodiscard]] Status {
public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !message_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Empty when ok.
    const std::string& message() const {
        static const std::string empty;
        return message_ ? *message_ : empty;
    }

private:
    Status() = default;
    explicit Status(std::string message) : message_(std::move(message)) {}
    std::optional<std::string> message_;
};

// A value or the Status that explains why there is none.
template <class T>
class [[nodiscard]] StatusOr {
public:
    StatusOr(T value) : value_(std::move(value)), status_(Status::Ok()) {}
    StatusOr(Status failure) : status_(std::move(failure)) {
        assert(!status_.ok() && "StatusOr needs a value or a failure");
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Status& status() const { return status_; }
    const std::string& message() const { return status_.message(); }

    T& value() & {
        assert(ok() && "value() of a failed StatusOr");
        return *value_;
    }
    const T& value() const& {
        assert(ok() && "value() of a failed StatusOr");
        return *value_;
    }
    T&& value() && {
        assert(ok() && "value() of a failed StatusOr");
        return std::move(*value_);
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    std::optional<T> value_;
    Status status_;
};

}  // namespace engine
