// A web host on the loopback for the start page, run by the test itself on the test's
// thread (it answers while the program waits for it): each request, once its header is
// in, gets a raw HTTP answer and the connection is closed. A hostile host may instead go
// on sending without end, hold the connection open with nothing more, or cut the
// connection without TLS's closing alert. It speaks
// TLS when it is given a certificate and its key.
#pragma once

#include <QSslConfiguration>
#include <QSslSocket>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <string>
#include <sys/socket.h>

class Anfitrion {
 public:
  using Responde = std::function<std::string(const std::string& pedido)>;
  // An empty `respuesta` makes a host that reads the request and never answers.
  explicit Anfitrion(std::string respuesta)
      : Anfitrion([r = std::move(respuesta)](const std::string&) { return r; }) {}
  // The answer made from the request (its whole header); over TLS with `tls`'s
  // certificate and key when it has them.
  explicit Anfitrion(Responde responde, const QSslConfiguration& tls = {}) : responde_(std::move(responde)) {
    if (tls.localCertificate().isNull()) {
      servidor_ = std::make_unique<QTcpServer>();
    } else {
      auto seguro = std::make_unique<QSslServer>();
      seguro->setSslConfiguration(tls);
      servidor_ = std::move(seguro);
    }
    escucha_ = servidor_->listen(QHostAddress::LocalHost, 0);
    // A connection is taken once it is ready: at once, or after the TLS handshake.
    QObject::connect(servidor_.get(), &QTcpServer::pendingConnectionAvailable, [this] {
      while (QTcpSocket* s = servidor_->nextPendingConnection()) {
        ++abiertas;
        QObject::connect(s, &QTcpSocket::disconnected, [this] { --abiertas; });
        auto leido = std::make_shared<std::string>();
        auto respondido = std::make_shared<bool>(false);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, leido, respondido] {
          const std::string nuevo = s->readAll().toStdString();
          pedido += nuevo;
          *leido += nuevo;
          if (*respondido || (!al_primer_byte && leido->find("\r\n\r\n") == std::string::npos)) return;
          *respondido = true;
          ++pedidos;
          const std::string respuesta = responde_(*leido);
          if (respuesta.empty()) return;
          s->write(respuesta.data(), static_cast<qint64>(respuesta.size()));
          if (tunel && leido->rfind("CONNECT ", 0) == 0 && respuesta.rfind("HTTP/1.1 200 ", 0) == 0) {
            // What comes after is carried to the host at `tunel` and back, as is.
            auto* destino = new QTcpSocket(s);
            QObject::disconnect(s, &QTcpSocket::readyRead, nullptr, nullptr);
            QObject::connect(s, &QTcpSocket::readyRead, destino,
                             [s, destino] { destino->write(s->readAll()); });
            QObject::connect(destino, &QTcpSocket::readyRead, s,
                             [s, destino] { s->write(destino->readAll()); });
            QObject::connect(destino, &QTcpSocket::disconnected, s, [s] { s->disconnectFromHost(); });
            destino->connectToHost(QHostAddress::LocalHost, tunel);
            return;
          }
          if (sigue && respuesta.find("\r\nConnection: close\r\n") == std::string::npos) {
            leido->clear();  // the next request on this connection is answered too
            *respondido = false;
            return;
          }
          if (retiene) return;
          if (!sin_fin && !sin_cierre_tls) return s->disconnectFromHost();
          if (!sin_fin) {
            // Once all of it is on the wire, the connection is cut under TLS.
            auto* seguro = qobject_cast<QSslSocket*>(s);
            auto corta = [s, seguro] {
              if (s->bytesToWrite() == 0 && (!seguro || seguro->encryptedBytesToWrite() == 0))
                ::shutdown(static_cast<int>(s->socketDescriptor()), SHUT_RDWR);
            };
            if (seguro) {
              QObject::connect(seguro, &QSslSocket::encryptedBytesWritten, s, corta);
            } else {
              QObject::connect(s, &QTcpSocket::bytesWritten, s, corta);
            }
            return;
          }
          // Then `relleno` over and over in blocks, each once the one before has gone,
          // until the program hangs up (64 MB at most).
          QByteArray bloque;
          while (bloque.size() < 65536) bloque += QByteArray::fromStdString(relleno);
          auto enviados = std::make_shared<qint64>(0);
          QObject::connect(s, &QTcpSocket::bytesWritten, s, [s, enviados, bloque] {
            if (s->bytesToWrite() > 0 || s->state() != QAbstractSocket::ConnectedState) return;
            if ((*enviados += bloque.size()) > (64LL << 20)) return s->disconnectFromHost();
            s->write(bloque);
          });
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  bool Escucha() const { return escucha_; }
  // "127.0.0.1:port", as the configuration names a host.
  std::string servidor() const { return "127.0.0.1:" + std::to_string(servidor_->serverPort()); }
  std::string pedido;  // what the program asked
  int pedidos = 0;     // how many requests came in
  // After its answer the host goes on sending `relleno` without end.
  bool sin_fin = false;
  std::string relleno = "a";
  // The host answers the first bytes it reads, whatever they are (as a TLS server does).
  bool al_primer_byte = false;
  // After its answer the host cuts the connection without TLS's closing alert.
  bool sin_cierre_tls = false;
  // After its answer the host holds the connection open, sending nothing more.
  bool retiene = false;
  // The host answers each request of a connection in turn, keeping it open, until an
  // answer says "Connection: close" (as a proxy does through NTLM's greeting).
  bool sigue = false;
  // A proxy's tunnel: an answer "HTTP/1.1 200 ..." to a CONNECT request carries the
  // connection on to this port of the loopback (0: none).
  quint16 tunel = 0;
  // Connections the host holds open (one the program has closed is no longer counted
  // once the host has seen it close).
  int abiertas = 0;

  // A host on the loopback that nothing listens on any more.
  static std::string Caido() {
    QTcpServer cerrado;
    if (!cerrado.listen(QHostAddress::LocalHost, 0)) return {};
    return "127.0.0.1:" + std::to_string(cerrado.serverPort());
  }

 private:
  std::unique_ptr<QTcpServer> servidor_;
  Responde responde_;
  bool escucha_ = false;
};

// An HTTP answer with its status line ("200 OK") and body; `largo` gives another
// Content-Length than the body's (an answer cut short), `tipo` another Content-Type.
inline std::string Http(const std::string& estado, const std::string& cuerpo, const std::string& largo = "",
                        const std::string& tipo = "text/html") {
  return "HTTP/1.1 " + estado + "\r\nContent-Type: " + tipo +
         "\r\nContent-Length: " + (largo.empty() ? std::to_string(cuerpo.size()) : largo) +
         "\r\nConnection: close\r\n\r\n" + cuerpo;
}
