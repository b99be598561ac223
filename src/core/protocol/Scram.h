#pragma once
// The client side of a SCRAM-SHA-256 sign-in (RFC 5802 with SHA-256, RFC 7677): the first
// message, the proof computed from the server's salt and iteration count, and the check of
// the server's signature, which proves the server knew the password too. Channel binding is
// not used ("n,,"). Messages are the decoded AUTHENTICATE payloads.
#include <QByteArray>
#include <QString>
#include <optional>

class ScramSha256 {
  public:
    // Iteration counts the client accepts: fewer is too weak to be worth the proof, more
    // would hold the program up for seconds on a server's whim.
    static constexpr int MinIterations = 4096;
    static constexpr int MaxIterations = 1000000;

    // nonce: printable ASCII without ","; randomNonce() gives a fresh one.
    ScramSha256(const QString& user, const QString& password, const QByteArray& nonce);
    static QByteArray randomNonce();

    // "n,,n=<user>,r=<nonce>".
    QByteArray clientFirst() const;
    // The answer to the server's first message, or nothing (problem() says why) when the
    // message is malformed, its nonce does not extend ours or its iteration count is out of
    // range.
    std::optional<QByteArray> clientFinal(const QByteArray& serverFirst);
    // True only when the server's final message carries the signature the password gives.
    bool verifyServerFinal(const QByteArray& serverFinal);
    QString problem() const { return problem_; }

  private:
    QByteArray user_;
    QByteArray password_;
    QByteArray nonce_;
    QByteArray expectedServerSignature_; // set by clientFinal
    QString problem_;
};
