/*
 * Implements the client side of SCRAM-SHA-256 with OpenSSL. The constructor stores the escaped
 * user name, the UTF-8 password and the nonce. clientFirst builds the opening message. clientFinal
 * reads the server's first message, derives the salted password with PBKDF2, returns the proof and
 * stores the server signature it expects. verifyServerFinal compares the server's "v=" value with
 * that stored signature, so it fails until clientFinal has succeeded. Every failing step leaves
 * its reason in problem_.
 */
#include "Scram.h"

#include <QCoreApplication>
#include <QList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace {

// Returns an empty array when OpenSSL fails; otherwise length is set by HMAC to 32 for SHA-256.
QByteArray hmacSha256(const QByteArray& key, const QByteArray& data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.constData(), int(key.size()),
              reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()), out,
              &length))
        return {};
    return QByteArray(reinterpret_cast<const char*>(out), int(length));
}

QByteArray sha256(const QByteArray& data) {
    unsigned char out[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()), out);
    return QByteArray(reinterpret_cast<const char*>(out), SHA256_DIGEST_LENGTH);
}

// A user name as SCRAM carries it: "=" and "," escaped.
QByteArray escapedName(const QString& user) {
    QByteArray name = user.toUtf8();
    // "=" is escaped first. If "," were escaped first, the "=" of "=2C" would be escaped again to
    // "=3D2C". For example, "a,b=c" becomes "a=2Cb=3Dc".
    name.replace("=", "=3D");
    name.replace(",", "=2C");
    return name;
}

// The value of "<letter>=" among a message's comma-separated attributes; empty when absent.
QByteArray attribute(const QList<QByteArray>& attributes, char letter) {
    // The first matching attribute wins. An attribute present as "r=" with nothing after it gives
    // the same empty result as a missing one.
    for (const QByteArray& item : attributes)
        if (item.size() >= 2 && item[0] == letter && item[1] == '=') return item.mid(2);
    return {};
}

// Strict base64: a value that is not base64 is refused, not read as what decodes of it.
std::optional<QByteArray> decodeBase64(const QByteArray& text) {
    const auto result =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    // The conversion to bool is false when the text held any character outside base64; an empty
    // text decodes to an empty array.
    if (!result) return std::nullopt;
    return result.decoded;
}

} // namespace

ScramSha256::ScramSha256(const QString& user, const QString& password, const QByteArray& nonce)
    : user_(escapedName(user)), password_(password.toUtf8()), nonce_(nonce) {}

QByteArray ScramSha256::randomNonce() {
    // 18 random bytes encode to exactly 24 base64 characters with no padding and no ",". If
    // RAND_bytes fails, the result is empty.
    unsigned char bytes[18];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toBase64();
}

QByteArray ScramSha256::clientFirst() const {
    // The "n,," header means no channel binding and no authorization identity. The server's
    // "c=biws" check depends on this header.
    return "n,,n=" + user_ + ",r=" + nonce_;
}

std::optional<QByteArray> ScramSha256::clientFinal(const QByteArray& serverFirst) {
    // Clearing here means a failed call cannot leave a signature from an earlier call for
    // verifyServerFinal to accept.
    expectedServerSignature_.clear();
    const QList<QByteArray> attributes = serverFirst.split(',');
    const QByteArray nonce = attribute(attributes, 'r');
    const std::optional<QByteArray> salt = decodeBase64(attribute(attributes, 's'));
    bool numeric = false;
    const int iterations = attribute(attributes, 'i').toInt(&numeric);
    // An "e=" message is reported as the server's refusal before any attribute is judged.
    if (serverFirst.startsWith("e=")) {
        problem_ = QCoreApplication::translate("Scram", "the server refused: %1")
                       .arg(QString::fromUtf8(serverFirst.mid(2)));
        return std::nullopt;
    }
    // The server's nonce must extend ours by at least one character. With our nonce "abc", "abcXY"
    // passes, but "abc" alone or "xyz" is refused. A missing "i=" yields numeric false.
    if (nonce.size() <= nonce_.size() || !nonce.startsWith(nonce_) || !salt || salt->isEmpty() ||
        !numeric) {
        problem_ = QCoreApplication::translate("Scram", "the server's first message is malformed");
        return std::nullopt;
    }
    // The bounds are inclusive: 4096 passes and 4095 is refused.
    if (iterations < MinIterations || iterations > MaxIterations) {
        problem_ = QCoreApplication::translate(
                       "Scram", "the server asks for %1 iterations (accepted: %2 to %3)")
                       .arg(iterations)
                       .arg(MinIterations)
                       .arg(MaxIterations);
        return std::nullopt;
    }
    QByteArray salted(SHA256_DIGEST_LENGTH, '\0');
    if (PKCS5_PBKDF2_HMAC(password_.constData(), int(password_.size()),
                          reinterpret_cast<const unsigned char*>(salt->constData()),
                          int(salt->size()), iterations, EVP_sha256(), int(salted.size()),
                          reinterpret_cast<unsigned char*>(salted.data())) != 1) {
        problem_ = QCoreApplication::translate("Scram", "the key could not be derived");
        return std::nullopt;
    }
    const QByteArray withoutProof = "c=biws,r=" + nonce; // biws: base64 of "n,,"
    // mid(3) drops "n,," to leave "n=<user>,r=<nonce>". The AuthMessage joins that bare first
    // message, the server's first message and the final message without its proof, separated by
    // commas.
    const QByteArray authMessage = clientFirst().mid(3) + ',' + serverFirst + ',' + withoutProof;
    const QByteArray clientKey = hmacSha256(salted, "Client Key");
    const QByteArray signature = hmacSha256(sha256(clientKey), authMessage);
    QByteArray proof = clientKey;
    // The proof is ClientKey XOR HMAC(SHA-256(ClientKey), AuthMessage). Both arrays are 32 bytes
    // long.
    for (qsizetype i = 0; i < proof.size(); ++i)
        proof[i] = char(proof[i] ^ signature[i]);
    expectedServerSignature_ = hmacSha256(hmacSha256(salted, "Server Key"), authMessage);
    return withoutProof + ",p=" + proof.toBase64();
}

bool ScramSha256::verifyServerFinal(const QByteArray& serverFinal) {
    const QList<QByteArray> attributes = serverFinal.split(',');
    const QByteArray error = attribute(attributes, 'e');
    if (!error.isEmpty()) {
        problem_ = QCoreApplication::translate("Scram", "the server refused: %1")
                       .arg(QString::fromUtf8(error));
        return false;
    }
    const std::optional<QByteArray> signature = decodeBase64(attribute(attributes, 'v'));
    // The sizes are checked first. CRYPTO_memcmp then takes the same time wherever the bytes
    // differ.
    if (expectedServerSignature_.isEmpty() || !signature ||
        signature->size() != expectedServerSignature_.size() ||
        CRYPTO_memcmp(signature->constData(), expectedServerSignature_.constData(),
                      size_t(signature->size())) != 0) {
        problem_ = QCoreApplication::translate("Scram", "the server's signature does not match");
        return false;
    }
    return true;
}
