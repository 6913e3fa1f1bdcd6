#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

class PayOrder;

// The payment service's order string of a donation: its fields in the service's order, each as
// name="value", joined by "&".
class PaymentOrder final {
public:
    // The merchant's deployment settings that go into every order.
    struct Merchant {
        std::string partner;
        std::string seller; // used when the order names no seller
        std::string showUrl;
    };

    // Nothing when a value cannot stand between double quotes (it holds a quote or a control
    // character), the order number is empty, or the amount is not a positive number with at
    // most two decimals: such an order is never signed.
    static std::optional<PaymentOrder> make(const PayOrder& order, const Merchant& merchant);

    const std::string& description() const { return m_description; }

    // The order string followed by its signature with the key (a key file's text, in a form
    // platform::RSASignature::sign reads) and the sign type, as the payment SDK takes it; nothing
    // when the key signs nothing.
    std::optional<std::string> signedWith(std::string_view privateKey) const;

private:
    explicit PaymentOrder(std::string description) : m_description(std::move(description)) {}

    std::string m_description;
};
