// A web host on the loopback for the start page, run by the test itself on the test's
// thread (it answers while the program waits for it): every request gets the same raw
// HTTP answer and the connection is closed.
#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <string>

class Anfitrion {
 public:
  // An empty `respuesta` makes a host that reads the request and never answers.
  explicit Anfitrion(std::string respuesta) : respuesta_(std::move(respuesta)) {
    escucha_ = servidor_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&servidor_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = servidor_.nextPendingConnection())
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          pedido += s->readAll().toStdString();
          if (pedido.find("\r\n\r\n") == std::string::npos || respuesta_.empty()) return;
          s->write(respuesta_.data(), static_cast<qint64>(respuesta_.size()));
          s->disconnectFromHost();
        });
    });
  }
  bool Escucha() const { return escucha_; }
  // "127.0.0.1:port", as the configuration names a host.
  std::string servidor() const { return "127.0.0.1:" + std::to_string(servidor_.serverPort()); }
  std::string pedido;  // what the program asked

  // A host on the loopback that nothing listens on any more.
  static std::string Caido() {
    QTcpServer cerrado;
    if (!cerrado.listen(QHostAddress::LocalHost, 0)) return {};
    return "127.0.0.1:" + std::to_string(cerrado.serverPort());
  }

 private:
  QTcpServer servidor_;
  std::string respuesta_;
  bool escucha_ = false;
};

// An HTTP answer with its status line ("200 OK") and body; `largo` gives another
// Content-Length than the body's (an answer cut short).
inline std::string Http(const std::string& estado, const std::string& cuerpo, const std::string& largo = "") {
  return "HTTP/1.1 " + estado + "\r\nContent-Type: text/html\r\nContent-Length: " +
         (largo.empty() ? std::to_string(cuerpo.size()) : largo) + "\r\nConnection: close\r\n\r\n" + cuerpo;
}
