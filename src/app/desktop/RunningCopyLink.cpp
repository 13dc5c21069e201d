/*
 * Serves the local socket that later starts write a folder path to. Each accepted connection is
 * tracked in m_heard and checked for size on every read. It is bounded by a timer and read whole
 * when the sender disconnects. Drop is where every connection is released, so whichever of
 * message, overflow or timeout comes first ends it.
 */
#include "app/desktop/RunningCopyLink.h"

#include "app/desktop/SingleInstance.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace viewer::desktop {

RunningCopyLink::RunningCopyLink(QObject* parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &RunningCopyLink::TakeConnection);
}

QString RunningCopyLink::SocketPath(const QString& appName)
{
    QString path = SingleInstance::LockPath(appName);
    path.chop(QStringLiteral(".lock").size());
    return path + ".socket";
}

bool RunningCopyLink::Listen(const QString& appName)
{
    const QString path = SocketPath(appName);
    // Removes any socket file left at the path, since it would make listen fail.
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

// Each connection is read until the sender closes it, for at most
// kMessageWaitMs; one that says more than a path, or takes longer, is closed
// unheard.
void RunningCopyLink::TakeConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (m_heard.size() >= kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_heard.insert(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > kMaxMessageBytes)
                Drop(socket);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { TakeMessage(socket); });
        // The timer is given the socket as its context, so it does not fire for a socket already
        // deleted; Drop also ignores a socket no longer heard.
        QTimer::singleShot(kMessageWaitMs, socket, [this, socket] { Drop(socket); });
        // A sender that wrote and closed before the signals were connected never raises
        // disconnected, so its message is taken now.
        if (socket->state() == QLocalSocket::UnconnectedState)
            TakeMessage(socket);
    }
}

// Once only, whether the message came, it took too long or it was too long.
void RunningCopyLink::Drop(QLocalSocket* socket)
{
    // remove fails for a socket already dropped, which makes later timers and signals do nothing.
    if (!m_heard.remove(socket))
        return;
    // This object's handlers are cut first, so the disconnected signal raised by abort does not
    // call TakeMessage again.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void RunningCopyLink::TakeMessage(QLocalSocket* socket)
{
    const QByteArray message = socket->readAll();
    Drop(socket);
    // An empty message passes and means no folder; otherwise the bytes must name an existing
    // folder.
    if (message.size() <= kMaxMessageBytes && (message.isEmpty() || QFileInfo(QFile::decodeName(message)).isDir()))
        emit Reached(message);
}

bool RunningCopyLink::HandOver(const QString& appName, const QByteArray& folder, int waitMs)
{
    QLocalSocket socket;
    socket.connectToServer(SocketPath(appName));
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(folder);
    // An empty message counts as sent without waiting on a write.
    const bool sent = folder.isEmpty() || socket.waitForBytesWritten(waitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(waitMs);
    return sent;
}

} // namespace viewer::desktop
